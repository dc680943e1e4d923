#!/usr/bin/env bash
# The point position dialog in the legacy drawing editor of the running program, with input
# through the X server as a person gives it: on a virtual X display with a window manager, the
# lines fixture's sketch opens in the legacy editor; the arrow is selected with a click and its
# end handle pressed with Shift, Ctrl and the right button; the "Point Position" dialog shows
# the end's x and y, takes typed values and Enter, and the end moves there as one action that
# one Undo takes back; the case is saved.
# Pictures of the open dialog and of the moved end go to the shots folder.
# Usage: editor_point_dialog.sh <editor_road> <build folder> <shots folder>
# Skips (exit 77) when a tool is missing, fails instead under CI=true.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
need_tool Xvfb twm xdotool identify
start_editor_roads "${1:?editor_road}" "${2:?build folder}" "${3:?shots folder}" 1561 1590 \
  "Point case.qtv" lines

run_editor_road point-dialog
for line in "point dialog " "undone point " "saved $case_file"; do
  grep -q "^$line" <<<"$out" || fail "no \"$line\" line: $out"
done
# Undo put the end back where the dialog found it.
shown=$(sed -n 's/^point dialog \([-0-9,]*\) > .*/\1/p' <<<"$out")
undone=$(sed -n 's/^undone point //p' <<<"$out")
[[ -n "$shown" && "$shown" == "$undone" ]] || fail "the end is at $undone after Undo, not $shown"
expect_pictures "$shots" point-dialog point-moved
echo "the point dialog moved the arrow's end and Undo took it back; pictures in $shots"
