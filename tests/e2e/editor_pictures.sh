#!/usr/bin/env bash
# Pictures in the legacy drawing editor of the running program, with input through the X server
# as a person gives it: on a virtual X display with a window manager, the fixture case's sketch
# opens in the legacy editor, a PNG held on the X clipboard by another process is pasted, and the
# picture and then the sketch's rectangle are pressed, dragged and released with xdotool; each
# drag is one action that one Undo takes back, and the case is saved.
# Pictures after the paste and after each drag go to the shots folder.
# Usage: editor_pictures.sh <editor_road> <build folder> <shots folder>
# Skips (exit 77) when a tool is missing, fails instead under CI=true.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
need_tool Xvfb twm xdotool identify
start_editor_roads "${1:?editor_road}" "${2:?build folder}" "${3:?shots folder}" 421 450 \
  "Picture case.qtv"

run_editor_road pictures

for line in "pasted picture " "hover cross cursor" "dragged picture " "undone picture " \
  "dragged figure " "undone figure " "saved $case_file"; do
  grep -q "^$line" <<<"$out" || fail "no \"$line\" line: $out"
done
# The saved sketch: the rectangle and the pasted picture where they were before the drags.
saved=$(grep -x "shapes .*" <<<"$out") || fail "no shapes after the save: $out"
[[ "$saved" == "shapes 2: "* ]] || fail "not the rectangle and the picture: $saved"
pasted=$(sed -n 's/^pasted picture //p' <<<"$out")
[[ "$saved" == *" $pasted"* ]] || fail "the saved picture is not where it was pasted: $saved"
[[ -n "$log" ]] || fail "no log of the run"
grep -q "Pasted 1 picture(s) from image/png" "$log" || fail "the paste is not in the log"
grep -q "No cursor 4117" "$log" && fail "the program found no cursor 4117"

expect_pictures "$shots" picture-pasted picture-dragged figure-dragged
echo "the pictures road ran end to end ($saved); pictures in $shots"
