#!/usr/bin/env bash
# Starts TalvorenPC on a virtual X server and saves a picture of its main
# window, by default to docs/main-window.png.
#
#     scripts/screenshot.sh [output.png]
#
# Uses the program named by TALVOREN_PROGRAM, else build/TalvorenPC, or
# build-test/TalvorenPC when there is no optimised build; builds build/ when
# none exists. A preferences file is put next to the program for the run
# (German, web access forbidden), so that the start asks no question; a
# preferences file that was there is put back afterwards.
#
# The window is photographed as a user sees it: framed by a window manager
# (Openbox, its title bar with the buttons the window asks for: minimise and
# close), activated (the activate handler sets the captions of the language
# and the title with the credit text) and drawn.
# Needs xvfb-run, openbox, xdotool and ImageMagick's import
# (scripts/install-deps.sh --tests).
set -euo pipefail
cd "$(dirname "$0")/.."

out="${1:-docs/main-window.png}"
mkdir -p "$(dirname "$out")"

program="${TALVOREN_PROGRAM:-}"
if [ -z "$program" ]; then
  for candidate in build/TalvorenPC build-test/TalvorenPC; do
    if [ -x "$candidate" ]; then program="$candidate"; break; fi
  done
fi
if [ -z "$program" ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build build
  program=build/TalvorenPC
fi
folder="$(cd "$(dirname "$program")" && pwd)"
program="$folder/$(basename "$program")"

prefs="$folder/QelmPref.txt"
saved=""
if [ -e "$prefs" ]; then
  saved="$(mktemp)"
  cp -p "$prefs" "$saved"
fi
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

work="$(mktemp -d)"
restore() {
  if [ -n "$saved" ]; then mv -f "$saved" "$prefs"; else rm -f "$prefs"; fi
  rm -rf "$work"
}
trap restore EXIT

# The window manager's settings: its stock theme, and a title bar with the
# window's name and only the minimise and close buttons (Openbox shows a
# maximise button even to a window that asks for none).
cat > "$work/rc.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <theme><name>Clearlooks</name><titleLayout>NLIC</titleLayout></theme>
</openbox_config>
XML

# Inside the virtual server: the window manager, then the program; wait for
# the main window, activate it, wait until the activate handler has set the
# title, give it a moment to draw, photograph the window with its frame.
xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  set -euo pipefail
  program="$1" rc="$2" shot="$3"
  openbox --config-file "$rc" >/dev/null 2>&1 &
  wm=$!
  "$program" &
  pid=$!
  stop() { kill "$pid" "$wm" 2>/dev/null || true; wait "$pid" "$wm" 2>/dev/null || true; }
  trap stop EXIT
  window="$(timeout 60 xdotool search --sync --onlyvisible --pid "$pid" | head -n 1)"
  [ -n "$window" ] || { echo "The main window did not show." >&2; exit 1; }
  # Until the window manager is up, activating fails: try again.
  for _ in $(seq 100); do
    xdotool windowactivate --sync "$window" 2>/dev/null && break
    sleep 0.1
  done
  # Before its activation the window bears the bare application name.
  for _ in $(seq 100); do
    name="$(xdotool getwindowname "$window")"
    [ "$name" != "TalvorenPC" ] && break
    sleep 0.1
  done
  [ "$name" != "TalvorenPC" ] || { echo "The main window was not activated." >&2; exit 1; }
  sleep 1
  import -frame -window "$window" "$shot"
' _ "$program" "$work/rc.xml" "$work/shot.png"

mv -f "$work/shot.png" "$out"
echo "saved $out"
