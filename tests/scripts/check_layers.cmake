# Fails when a file of one folder of src/ reaches, by its own includes or
# through the headers it includes, a folder it must not use or a header of
# the Qt modules that draw on the screen.
#
#   cmake -DSOURCE_ROOT=<src> -DFOLDER=<folder> -DALLOWED=<folder>,<folder>...
#         -DSCREEN_HEADER_DIRS=<QtWidgets include dir>,... -P check_layers.cmake
#
# A quoted include is looked up below SOURCE_ROOT; it must lie in FOLDER or
# one of the ALLOWED folders. An angle include must not name a header found in
# one of SCREEN_HEADER_DIRS, nor a module path such as <QtWidgets/QLabel>.

cmake_minimum_required(VERSION 3.25)

foreach(var SOURCE_ROOT FOLDER ALLOWED SCREEN_HEADER_DIRS)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "check_layers: ${var} is not set")
  endif()
endforeach()

string(REPLACE "," ";" ALLOWED "${ALLOWED}")
string(REPLACE "," ";" SCREEN_HEADER_DIRS "${SCREEN_HEADER_DIRS}")

set(screen_modules "")
set(screen_headers "")
foreach(dir IN LISTS SCREEN_HEADER_DIRS)
  get_filename_component(module "${dir}" NAME)
  list(APPEND screen_modules "${module}")
  file(GLOB names RELATIVE "${dir}" "${dir}/Q*")
  list(APPEND screen_headers ${names})
endforeach()
if(NOT screen_headers)
  message(FATAL_ERROR "check_layers: no screen headers found in ${SCREEN_HEADER_DIRS}")
endif()

file(GLOB_RECURSE start RELATIVE "${SOURCE_ROOT}" "${SOURCE_ROOT}/${FOLDER}/*.h" "${SOURCE_ROOT}/${FOLDER}/*.cpp")
if(NOT start)
  message(FATAL_ERROR "check_layers: ${SOURCE_ROOT}/${FOLDER} holds no sources")
endif()

set(faults "")
set(seen "")
set(queue ${start})
while(queue)
  list(POP_FRONT queue file)
  if(file IN_LIST seen)
    continue()
  endif()
  list(APPEND seen "${file}")
  file(STRINGS "${SOURCE_ROOT}/${file}" lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS lines)
    if(line MATCHES "include[ \t]*\"([^\"]+)\"")
      set(target "${CMAKE_MATCH_1}")
      string(REGEX MATCH "^[^/]+" top "${target}")
      if(NOT top STREQUAL FOLDER AND NOT top IN_LIST ALLOWED)
        list(APPEND faults "${file} includes \"${target}\"")
      elseif(EXISTS "${SOURCE_ROOT}/${target}")
        list(APPEND queue "${target}")
      endif()
    elseif(line MATCHES "include[ \t]*<([^>]+)>")
      set(target "${CMAKE_MATCH_1}")
      string(REGEX MATCH "^[^/]+" top "${target}")
      if(target IN_LIST screen_headers OR top IN_LIST screen_modules)
        list(APPEND faults "${file} includes <${target}>")
      endif()
    endif()
  endforeach()
endwhile()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "${FOLDER}/ reaches beyond its layer:\n  ${text}")
endif()
list(LENGTH seen count)
message(STATUS "${FOLDER}/: ${count} files within its layer")
