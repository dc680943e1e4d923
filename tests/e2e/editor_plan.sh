#!/usr/bin/env bash
# A floor plan made from a polygon in the legacy drawing editor of the running program, with input
# through the X server as a person gives it: on a virtual X display with a window manager, the
# fixture case's sketch of an L-shaped polygon opens in the legacy editor; a click on its edge
# selects it, "Convert to a Structure" makes it a structure of six walls, the arrow keys nudge it
# and Rotate Left 90 turns it, each one action that Undo and Redo take back and forth; the case is
# saved. A second run of the program opens the saved case and finds the structure; a third
# opens a case whose room holds every kind of door and a window and shows the open door's leaf;
# a fourth draws a rectangle with the structure tool, clicked corner by corner and closed on its
# first corner, saves it, and a fifth finds it again.
# Pictures after the conversion, the turn and the reopening go to the shots folder.
# Usage: editor_plan.sh <editor_road> <build folder> <shots folder>
# Skips (exit 77) when a tool is missing, fails instead under CI=true.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
need_tool Xvfb twm xdotool identify
start_editor_roads "${1:?editor_road}" "${2:?build folder}" "${3:?shots folder}" 631 660 \
  "Plan case.qtv" plan

run_editor_road plan
for line in "structure walls 6:" "nudged " "turned " "undone and redone" "saved $case_file"; do
  grep -q "^$line" <<<"$out" || fail "no \"$line\" line: $out"
done
turned=$(grep "^turned " <<<"$out")
run_editor_road reopen-plan
reopened=$(grep "^reopened structure walls 6:" <<<"$out") || fail "no structure after the reopening: $out"
[[ "${reopened#reopened structure walls 6:}" == "${turned#turned}" ]] ||
  fail "the reopened walls differ: $reopened, saved $turned"
[[ -s "$shots/plan.log" ]] || fail "no log of the plan road"
grep -q "converting into a structure" "$shots/plan.log" &&
  fail "the conversion is not available: $shots/plan.log"

# A second case: a room holding every kind of door and a window.
case_file="$root/cases/Doors case.qtv"
"$exe" setup "$program/Forms" "$case_file" doors || fail "the doors case was not written"
run_editor_road doors
grep -qx "members seWall seWall seWall seWall seDoor seDoor seFrenchDoor seSlidingDoor sePocketDoor seGarageDoor seWin" <<<"$out" ||
  fail "the room's members differ: $out"
grep -q "^shown door leaf at " <<<"$out" || fail "the open door did not show: $out"
grep -qxF "saved $case_file" <<<"$out" || fail "the doors case was not saved: $out"

# A third case: a plan drawn with the structure tool, clicked corner by corner, saved and reopened.
case_file="$root/cases/Drawn plan case.qtv"
"$exe" setup "$program/Forms" "$case_file" || fail "the drawn plan case was not written"
run_editor_road draw-plan
drawn=$(grep "^drawn structure walls 4:" <<<"$out") || fail "no drawn structure: $out"
grep -qxF "saved $case_file" <<<"$out" || fail "the drawn plan case was not saved: $out"
run_editor_road reopen-draw-plan
reopened=$(grep "^reopened drawn structure walls 4:" <<<"$out") ||
  fail "no drawn structure after the reopening: $out"
[[ "${reopened#reopened drawn structure walls 4:}" == "${drawn#drawn structure walls 4:}" ]] ||
  fail "the reopened walls differ: $reopened, saved $drawn"

expect_pictures "$shots" plan-before plan-converted plan-turned plan-reopened doors-shown plan-drawn \
  plan-door-dropped plan-drawn-reopened
echo "the plan road ran end to end; pictures in $shots"
