#!/usr/bin/env bash
# The lasso output tool in the legacy drawing editor of the running program, with input through
# the X server as a person gives it: on a virtual X display with a window manager, the fixture
# case's sketch opens in the legacy editor; the lasso output command draws a lasso with a drag, one
# action, and the editor window shows its "Print" and "Export" buttons above it; "Export" writes
# the lasso's area as a PNG through the export prompt, the path typed; Undo takes the lasso and its
# buttons away; the case is saved.
# Pictures after the drag and after the undo go to the shots folder.
# Usage: editor_lasso.sh <editor_road> <build folder> <shots folder>
# Skips (exit 77) when a tool is missing, fails instead under CI=true.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
need_tool Xvfb twm xdotool identify
start_editor_roads "${1:?editor_road}" "${2:?build folder}" "${3:?shots folder}" 1691 1720 \
  "Lasso case.qtv"

run_editor_road lasso
for line in "drawn lasso .*, buttons 2" "exported lasso area " "undone lasso" "saved $case_file"; do
  grep -q "^$line" <<<"$out" || fail "no \"$line\" line: $out"
done
# The exported area: a PNG of the size the program reported.
size=$(sed -n 's/^exported lasso area //p' <<<"$out")
[[ "$(identify -format '%m %wx%h' "$shots/lasso-area.png")" == "PNG $size" ]] ||
  fail "the exported area is not a PNG of $size: $(identify "$shots/lasso-area.png")"
[[ -s "$shots/lasso.log" ]] || fail "no log of the lasso road"
grep -q "the lasso output tool not available" "$shots/lasso.log" &&
  fail "the lasso output tool is not available: $shots/lasso.log"

expect_pictures "$shots" lasso-drawn lasso-undone
echo "the lasso road ran end to end; pictures in $shots"
