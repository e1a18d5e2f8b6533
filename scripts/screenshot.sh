#!/usr/bin/env bash
# Starts TalvorenPC on a virtual X server and saves a picture of its main
# window, by default to docs/main-window.png.
#
#     scripts/screenshot.sh [output.png]
#
# Uses build/TalvorenPC, or build-test/TalvorenPC when there is no optimised
# build; builds build/ when neither exists. A preferences file is put next to
# the program for the run (German, web access forbidden), so that the start
# asks no question; a preferences file that was there is put back afterwards.
# Needs xvfb-run and ImageMagick's import and convert.
set -euo pipefail
cd "$(dirname "$0")/.."

out="${1:-docs/main-window.png}"
mkdir -p "$(dirname "$out")"

program=""
for candidate in build/TalvorenPC build-test/TalvorenPC; do
  if [ -x "$candidate" ]; then program="$candidate"; break; fi
done
if [ -z "$program" ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build build
  program=build/TalvorenPC
fi
folder="$(cd "$(dirname "$program")" && pwd)"

prefs="$folder/QelmPref.txt"
saved=""
if [ -e "$prefs" ]; then
  saved="$(mktemp)"
  cp -p "$prefs" "$saved"
fi
restore() {
  if [ -n "$saved" ]; then mv -f "$saved" "$prefs"; else rm -f "$prefs"; fi
}
trap restore EXIT

printf '%s\n' \
  "Pathsource=/home" \
  "Pathtarget=/home" \
  "BaudWert=9600" \
  "StopBittWert=0" \
  "ParityWert=0" \
  "BitWert=8" \
  "XONWert=False" \
  "CTSWert=True" \
  "DTRWert=False" \
  "SerialPort=0" \
  "www.example.test Connection=False" \
  "Language=ger" > "$prefs"

shot="$(mktemp --suffix=.png)"
# Inside the virtual server: start the program, give it time to draw,
# photograph the screen, end the program.
xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  "$1" &
  pid=$!
  sleep 4
  import -window root "$2"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
' _ "$program" "$shot"

# The screen is black around the window: keep only the window.
convert "$shot" -bordercolor black -border 1 -fuzz 2% -trim +repage "$out"
rm -f "$shot"
echo "saved $out"
