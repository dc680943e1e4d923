#!/usr/bin/env bash
# Lines in the legacy drawing editor of the running program, with input through the X server as
# a person gives it: on a virtual X display with a window manager, the fixture case's sketch of
# four lines (a red arrow with a label, an arc with barbed heads, a chain with a barred head, a
# dimension line) opens in the legacy editor and shows them; the arrow is pressed on its outline,
# dragged and released with xdotool, one action that one Undo takes back; the case is saved and
# keeps its four lines where they were.
# Pictures of the lines and of the drag go to the shots folder.
# Usage: editor_lines.sh <editor_road> <build folder> <shots folder>
# Skips (exit 77) when a tool is missing, fails instead under CI=true.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
need_tool Xvfb twm xdotool identify
start_editor_roads "${1:?editor_road}" "${2:?build folder}" "${3:?shots folder}" 911 940 \
  "Lines case.qtv" lines

run_editor_road lines

for line in "line line " "line arc " "line polyarc " "shown arrow " "dragged line " \
  "undone line " "saved $case_file"; do
  grep -q "^$line" <<<"$out" || fail "no \"$line\" line: $out"
done
# The saved sketch: the four lines where they were before the drag.
saved=$(grep -x "shapes .*" <<<"$out") || fail "no shapes after the save: $out"
[[ "$saved" == "shapes 4: "* ]] || fail "not the four lines: $saved"
while read -r box; do
  [[ "$saved" == *" $box"* ]] || fail "the saved sketch lost the line at $box: $saved"
done < <(sed -n 's/^line [a-z]* //p' <<<"$out")
[[ -n "$log" ]] || fail "no log of the run"
grep -q "linear shape" "$log" && fail "the program still waits for linear shapes: $(grep "linear shape" "$log")"

expect_pictures "$shots" lines-shown line-dragged
echo "the lines road ran end to end ($saved); pictures in $shots"
