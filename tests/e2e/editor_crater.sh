#!/usr/bin/env bash
# A blast crater drawn and labelled in the legacy drawing editor of the running program, with
# input through the X server as a person gives it: on a virtual X display with a window manager,
# the fixture case's sketch opens in the legacy editor; the Blast Crater command draws a crater
# with a drag, one action with its lines; a click selects it and the typed "7" labels its first
# dimension line; the case is saved. A second run of the program opens the saved case and finds
# the crater with its label.
# Pictures after the labelling and after the reopening go to the shots folder.
# Usage: editor_crater.sh <editor_road> <build folder> <shots folder>
# Skips (exit 77) when a tool is missing, fails instead under CI=true.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
need_tool Xvfb twm xdotool identify
start_editor_roads "${1:?editor_road}" "${2:?build folder}" "${3:?shots folder}" 1321 1350 \
  "Crater case.qtv"

run_editor_road crater
for line in "drawn crater " "labelled crater .*, label 7" "saved $case_file"; do
  grep -q "^$line" <<<"$out" || fail "no \"$line\" line: $out"
done
run_editor_road reopen-crater
grep -q "^reopened crater .*, label 7$" <<<"$out" ||
  fail "no reopened crater with its label: $out"
[[ -s "$shots/crater.log" ]] || fail "no log of the crater road"
grep -q "the blast crater tool not available\|craters not available" "$shots/crater.log" &&
  fail "the crater tool is not available: $shots/crater.log"

expect_pictures "$shots" crater-drawn crater-reopened
echo "the crater road ran end to end; pictures in $shots"
