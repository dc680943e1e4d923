#!/usr/bin/env bash
# A street drawn in the legacy drawing editor of the running program, with input through the X
# server as a person gives it: on a virtual X display with a window manager, the fixture case's
# sketch opens in the legacy editor; the straight street tool of the ribbon's Street Tools drags a
# street, one action, with the default lanes and shoulders; Ctrl+Z takes it away again and the
# case is saved. Pictures after the drawing and after the undo go to the shots folder.
# Usage: editor_streets.sh <editor_road> <build folder> <shots folder>
# Skips (exit 77) when a tool is missing, fails instead under CI=true.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
need_tool Xvfb twm xdotool identify
start_editor_roads "${1:?editor_road}" "${2:?build folder}" "${3:?shots folder}" 851 880 \
  "Streets case.qtv"

run_editor_road streets
for line in "drawn street lanes 2: stripe shoulder " "undone streets 0" "saved $case_file"; do
  grep -q "^$line" <<<"$out" || fail "no \"$line\" line: $out"
done
[[ -s "$shots/streets.log" ]] || fail "no log of the streets road"

expect_pictures "$shots" streets-drawn streets-undone
echo "the streets road ran end to end; pictures in $shots"
