#!/usr/bin/env bash
# The main frame's keys and the backstage's Exit in the running program, with input delivered
# by the X server (xdotool) to the focused window: embrix on a virtual display with twm, in a
# fresh per-user folder, started on a case whose first scene is a legacy drawing with one box
# (the editor road's fixture with the drawing first), which opens in the legacy editor:
#  1. Tab selects the box, the Delete key deletes it, Ctrl+S saves: the case file is written
#     and holds no box;
#  2. Ctrl+Z brings the box back and Ctrl+S writes it; Ctrl+Y takes it away again, Ctrl+S;
#  3. Ctrl+Z, then the File button and Exit: the program asks to save the changed case first,
#     Escape cancels and the program goes on; Ctrl+S, File and Exit end it with status 0.
# After each save a copy of the case file is described by case_probe (the running program keeps
# the file itself locked). Pictures of the ribbon and of the backstage go to the shots folder.
# The File button's middle lies at (24, 12) of the frame window, Exit's at (75, 412): the
# backstage's column starts 8 pixels down, with 36-pixel entries and 13-pixel separators, Exit
# the eleventh entry after two separators.
# Usage: frame_keys_road.sh <embrix> <editor_road> <case_probe> <shots folder>
# Skips (exit 77) when a tool is missing, fails instead under CI=true.
set -euo pipefail
exe=${1:?embrix}
fixture=${2:?editor_road}
probe=${3:?case_probe}
shots=${4:?shots folder}
source "$(dirname "$0")/lib.sh"
need_tool Xvfb twm xdotool xwininfo import

# Display numbers 391-420: a range no other test uses (see start_xvfb in lib.sh).
start_sketch_case_display "$shots" 391 420

# The shapes of the drawing "Sketch" in a copy of the case file, one line each.
sketch_shapes() {
  cp "$case_file" "$root/copy.qtv"
  "$probe" "$root/probe" describe "$root/copy.qtv" >"$root/described" ||
    fail "case_probe cannot read the saved case"
  awk '/^scene /{on = ($2 == "Sketch")} on && /^    shape /' "$root/described"
}
[[ $(sketch_shapes | wc -l) == 1 ]] || fail "the fixture's drawing does not hold one box"

home="$root/home"
start_embrix_on_case "$program" "$home" "$case_file" "$shots" 120
wait_frame_window "$home" "$shots" '^Sketch case.* - Pyrelta '
left=$(xwininfo -id "$window" | awk '/Absolute upper-left X/{print $4}')
top=$(xwininfo -id "$window" | awk '/Absolute upper-left Y/{print $4}')
# The keys go to the window that has the X input focus: the frame's.
xdotool windowfocus --sync "$window"

# Waits until the case file differs from $1 and then stays unchanged for half a second: the
# save writes the open file in place, in several writes, and a copy taken between them is torn.
saved_after() {
  local before=$1 now last="" still=0
  for _ in $(seq 150); do
    now=$(stat -c '%i %y %s' "$case_file")
    if [[ "$now" != "$before" ]]; then
      if [[ "$now" == "$last" ]]; then
        ((++still >= 5)) && return 0
      else
        still=0
      fi
      last=$now
    fi
    sleep 0.1
  done
  fail "$2: the case file was not written, or not finished"
}
# Sends the keys, then Ctrl+S; the case file must be written and its drawing hold $1 shapes.
keys_then_save() {
  local shapes=$1 what=$2 before
  shift 2
  before=$(stat -c '%i %y %s' "$case_file")
  xdotool key --delay 100 "$@" ctrl+s
  saved_after "$before" "$what"
  [[ $(sketch_shapes | wc -l) == "$shapes" ]] || fail "$what: not $shapes shapes: $(sketch_shapes)"
}

keys_then_save 0 "Tab, Delete" Tab Delete
import -window root "$shots/frame-keys-ribbon.png" || fail "import failed"
keys_then_save 1 "Ctrl+Z" ctrl+z
keys_then_save 0 "Ctrl+Y" ctrl+y

# File, then Exit, as a mouse clicks them.
click_exit() {
  xdotool mousemove $((left + 24)) $((top + 12)) click 1
  sleep 1
  import -window root "$shots/$1.png" || fail "import failed"
  xdotool mousemove $((left + 75)) $((top + 412)) sleep 0.3 click 1
}

# A changed case: the question comes first, and Escape cancels the exit.
xdotool key ctrl+z
click_exit frame-keys-backstage
for _ in $(seq 100); do
  grep -q "Save changes to Sketch case" "$log" && break
  sleep 0.1
done
grep -q "Save changes to Sketch case" "$log" || fail "Exit of a changed case asked nothing"
# The question is logged before its box is on the screen: Escape goes to the box once it shows,
# and the frame has the keys again once it has gone.
question=""
for _ in $(seq 100); do
  question=$(xdotool search --onlyvisible --name '^Pyrelta$' 2>/dev/null | head -n 1 || true)
  [[ -n "$question" ]] && break
  sleep 0.1
done
[[ -n "$question" ]] || fail "the save question did not show"
xdotool windowfocus --sync "$question"
xdotool key Escape
for _ in $(seq 100); do
  xdotool search --onlyvisible --name '^Pyrelta$' >/dev/null 2>&1 || break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null || fail "the cancelled exit ended the program"

# Saved, Exit ends the program through the exit sequence.
xdotool windowfocus --sync "$window"
keys_then_save 1 "Ctrl+S before Exit"
click_exit frame-keys-exit
rc=0
for _ in $(seq 300); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
wait "$pid" || rc=$?
((rc == 0)) || fail "Exit ended the program with status $rc"
(($(grep -c "FrameAddr: " "$log") == 2)) || fail "not two closes of the frame"
in_order "Main window shown" "Document filepath: $case_file" "Saving document" "FrameAddr: " \
  "Save changes to Sketch case" "FrameAddr: " "Completed CEF Shutdown"
[[ $(sketch_shapes | wc -l) == 1 ]] || fail "the case left behind is not the last saved one"
for shot in frame-keys-ribbon frame-keys-backstage frame-keys-exit; do
  [[ -s "$shots/$shot.png" ]] || fail "no $shots/$shot.png"
done
cp "$log" "$shots/embrix.log"
echo "the frame's keys reached the legacy editor and the case; Exit ended the program"
