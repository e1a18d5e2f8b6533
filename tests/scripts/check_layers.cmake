# Fails when a file of one folder of src/ reaches, by its own includes or
# through the headers it includes, a folder it must not use or a header of
# the Qt modules that draw on the screen; or when a file of the folder names
# a routine that shows a message box.
#
#   cmake -DSOURCE_ROOT=<src> -DFOLDER=<folder> -DALLOWED=<folder>,<folder>...
#         -DSCREEN_HEADER_DIRS=<QtWidgets include dir>,...
#         [-DBOX_NAMES=<name>,...] [-DBOX_HEADERS=<header>,...] -P check_layers.cmake
#
# A quoted include is looked up below SOURCE_ROOT; it must lie in FOLDER or
# one of the ALLOWED folders. An angle include must not name a header found in
# one of SCREEN_HEADER_DIRS, nor a module path such as <QtWidgets/QLabel>.
#
# The routines that show a box are BOX_NAMES and every routine declared in
# one of BOX_HEADERS (below SOURCE_ROOT): a line that starts with a type and
# ends its name at "(". No file of FOLDER may name one of them as a word
# outside a // comment, whatever header it reached it through: an allowed
# folder may hold a box routine (the language box), or declare one again.

cmake_minimum_required(VERSION 3.25)

foreach(var SOURCE_ROOT FOLDER ALLOWED SCREEN_HEADER_DIRS)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "check_layers: ${var} is not set")
  endif()
endforeach()

string(REPLACE "," ";" ALLOWED "${ALLOWED}")
string(REPLACE "," ";" BOX_NAMES "${BOX_NAMES}")
string(REPLACE "," ";" BOX_HEADERS "${BOX_HEADERS}")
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

set(box_routines ${BOX_NAMES})
foreach(header IN LISTS BOX_HEADERS)
  file(STRINGS "${SOURCE_ROOT}/${header}" lines REGEX "^[ \t]*[A-Za-z_][^=(;]*[ \t*&][A-Za-z_][A-Za-z0-9_]*[ \t]*\\(")
  set(declared "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "//.*" "" code "${line}")
    if(code MATCHES "^[ \t]*[A-Za-z_][^=(;]*[ \t*&]([A-Za-z_][A-Za-z0-9_]*)[ \t]*\\(")
      list(APPEND declared "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  if(NOT declared)
    message(FATAL_ERROR "check_layers: ${header} declares no routine")
  endif()
  list(APPEND box_routines ${declared})
endforeach()
list(REMOVE_DUPLICATES box_routines)
foreach(file IN LISTS start)
  file(READ "${SOURCE_ROOT}/${file}" code)
  string(REGEX REPLACE "//[^\n]*" "" code "${code}")
  foreach(name IN LISTS box_routines)
    if(code MATCHES "(^|[^A-Za-z0-9_])${name}([^A-Za-z0-9_]|$)")
      list(APPEND faults "${file} names ${name}, which shows a box")
    endif()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "${FOLDER}/ reaches beyond its layer:\n  ${text}")
endif()
list(LENGTH seen count)
message(STATUS "${FOLDER}/: ${count} files within its layer")
if(box_routines)
  list(JOIN box_routines ", " names)
  message(STATUS "${FOLDER}/: names none of the routines that show a box: ${names}")
endif()
