#!/usr/bin/env bash
# The case's structure changed from the navigator of the running program, with input delivered
# by the X server (xdotool): embrix on a virtual display with twm, in a fresh per-user folder,
# on a case of three occurrences of one form ("Incident page", "Vehicle page", "Witness page")
# and the drawing "Sketch" (the editor road's fixture, variant three-forms):
#  1. the drop-down of the first form (its entry is selected as the case opens) shows Move Up
#     greyed, Move Down and Delete; Delete asks "Delete Incident page ?" and Yes deletes it;
#  2. a click on "Witness page" and Move Up of its drop-down put it before "Vehicle page";
#  3. Ctrl+S saves; case_probe and olefile read the saved case: the scenes "Witness page",
#     "Vehicle page" and the sketch, in that order, and no "Incident page".
# The navigator's entries lie 20 pixels apart from (83, 200) of the frame window, listed from
# the sketch up to the first form; the drop-down button of the selected entry at x 185 and
# its menu's items 18, 39 and 61 pixels below the button and 45 pixels right of it.
# Usage: navigator_structure_road.sh <embrix> <editor_road> <case_probe> <shots folder>
#        [python3]
# Skips (exit 77) when a tool is missing, fails instead under CI=true.
set -euo pipefail
exe=${1:?embrix}
fixture=${2:?editor_road}
probe=${3:?case_probe}
shots=${4:?shots folder}
python=${5:-/usr/bin/python3}
source "$(dirname "$0")/lib.sh"
need_tool Xvfb twm xdotool xwininfo import "$python"
need_olefile "$python"

rm -rf "$shots"
mkdir -p "$shots"
# Display numbers 1931-1960: a range no other test uses (see start_xvfb in lib.sh).
start_xvfb "$shots" 1931 1960 -dpi 96 -screen 0 1440x900x24
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -rf "$root"' EXIT
[[ -e /tmp/.X11-unix/X${display#:} ]] || fail "Xvfb did not start: $(cat "$shots/xvfb.log")"
start_twm "$shots"
trap 'kill "$wm" "$xvfb" 2>/dev/null; wait "$wm" "$xvfb" 2>/dev/null; rm -rf "$root"' EXIT

build=$(cd "$(dirname "$(realpath "$exe")")/.." && pwd)
program="$root/program"
link_program_folder "$build" "$program"
case_file="$root/cases/Three forms.qtv"
"$fixture" setup "$program/Forms" "$case_file" three-forms || fail "the fixture case was not written"

home="$root/home"
start_embrix_on_case "$program" "$home" "$case_file" "$shots" 150
trap 'kill "$pid" "$wm" "$xvfb" 2>/dev/null; wait "$pid" "$wm" "$xvfb" 2>/dev/null; rm -rf "$root"' EXIT
wait_frame_window "$home" "$shots" '^Three forms.* - Pyrelta '
left=$(xwininfo -id "$window" | awk '/Absolute upper-left X/{print $4}')
top=$(xwininfo -id "$window" | awk '/Absolute upper-left Y/{print $4}')
xdotool windowfocus --sync "$window"
sleep 1

# Clicks at (x, y) of the frame window.
click() {
  xdotool mousemove $((left + $1)) $((top + $2)) sleep 0.3 click 1
  sleep 0.8
}
# The y of the entry at place $1 from the top of the forms list.
entry_y() { echo $((200 + 21 * $1)); }

import -window root "$shots/navigator-opened.png"
# 1. The first form's drop-down, then Delete and Yes.
click 185 "$(entry_y 3)"
import -window root "$shots/navigator-forms-menu.png"
click 230 $(($(entry_y 3) + 61))
question=""
for _ in $(seq 100); do
  question=$(xdotool search --onlyvisible --name '^Pyrelta$' 2>/dev/null | head -n 1 || true)
  [[ -n "$question" ]] && break
  sleep 0.1
done
[[ -n "$question" ]] || fail "the delete question did not show"
import -window root "$shots/navigator-delete-question.png"
xdotool windowfocus --sync "$question" key Return
sleep 1.5
xdotool windowfocus --sync "$window"
import -window root "$shots/navigator-deleted.png"

# 2. "Witness page" shown, then Move Up of its drop-down.
click 83 "$(entry_y 1)"
click 185 "$(entry_y 1)"
import -window root "$shots/navigator-witness-menu.png"
click 230 $(($(entry_y 1) + 18))
import -window root "$shots/navigator-moved.png"

# 3. Saved in place; the saved scenes in order.
before=$(stat -c '%i %y %s' "$case_file")
xdotool key --delay 100 ctrl+s
for _ in $(seq 150); do
  [[ $(stat -c '%i %y %s' "$case_file") != "$before" ]] && break
  sleep 0.1
done
sleep 1
cp "$case_file" "$root/copy.qtv"
"$probe" "$root/probe" describe "$root/copy.qtv" >"$root/described" ||
  fail "case_probe cannot read the saved case"
captions=$(sed -n 's/^  caption //p' "$root/described" | tr '\n' ';')
[[ "$captions" == "Witness page;Vehicle page;Sketch;" ]] ||
  fail "the saved scenes are not Witness page, Vehicle page, Sketch: $captions"
# The compound file as an outside reader sees it: the stream that holds the scenes has the
# caption of "Witness page" before that of "Vehicle page".
"$python" - "$root/copy.qtv" <<'PY' || fail "olefile reads another order"
import sys

import olefile

ole = olefile.OleFileIO(sys.argv[1])
witness, vehicle = "Witness page".encode("utf-16-le"), "Vehicle page".encode("utf-16-le")
holding = [e for e in ole.listdir() if witness in ole.openstream(e).read()]
if not holding:
    sys.exit("no stream holds the captions")
for entry in holding:
    data = ole.openstream(entry).read()
    if vehicle not in data or data.find(witness) > data.find(vehicle):
        sys.exit(f"{'/'.join(entry)}: Witness page is not before Vehicle page")
print("olefile:", ", ".join("/".join(e) for e in holding))
PY
echo "navigator road: deleted the first form, moved the third up, saved: $captions"
