#!/usr/bin/env bash
# A measuring tape drawn in the legacy drawing editor of the running program, with input through
# the X server as a person gives it: on a virtual X display with a window manager, the fixture
# case's sketch opens in the legacy editor; the measuring tape tool, a command no ribbon button
# carries, drags a tape, one action, drawn with its band, ticks and labels; Ctrl+Z takes it away
# again and the case is saved. Pictures after the drawing and after the undo go to the shots
# folder.
# Usage: editor_tape.sh <editor_road> <build folder> <shots folder>
# Skips (exit 77) when a tool is missing, fails instead under CI=true.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
need_tool Xvfb twm xdotool identify
start_editor_roads "${1:?editor_road}" "${2:?build folder}" "${3:?shots folder}" 881 910 \
  "Tape case.qtv"

run_editor_road tape
for line in "drawn tape " "tape extent (" "undone tapes 0" "saved $case_file"; do
  grep -q "^$line" <<<"$out" || fail "no \"$line\" line: $out"
done
[[ -s "$shots/tape.log" ]] || fail "no log of the tape road"

expect_pictures "$shots" tape-drawn tape-undone
echo "the tape road ran end to end; pictures in $shots"
