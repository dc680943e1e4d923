#!/usr/bin/env bash
# Road markings drawn in the legacy drawing editor of the running program, with input through the
# X server as a person gives it: on a virtual X display with a window manager, the fixture case's
# sketch opens in the legacy editor; the stripe tool of the ribbon's Street Tools draws a free
# stripe with a drag and the parking stall tool a row of stalls, each one action; the case is
# saved. A second run of the program opens the saved case and finds both as they were saved.
# Pictures after the drawing and after the reopening go to the shots folder.
# Usage: editor_markings.sh <editor_road> <build folder> <shots folder>
# Skips (exit 77) when a tool is missing, fails instead under CI=true.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
need_tool Xvfb twm xdotool identify
start_editor_roads "${1:?editor_road}" "${2:?build folder}" "${3:?shots folder}" 791 820 \
  "Markings case.qtv"

run_editor_road markings
for line in "drawn stripe " "stripe profile polyarc" "drawn stalls " "markings stripe " "saved $case_file"; do
  grep -q "^$line" <<<"$out" || fail "no \"$line\" line: $out"
done
drawn=$(grep "^markings " <<<"$out")
run_editor_road reopen-markings
reopened=$(grep "^reopened markings " <<<"$out") || fail "no markings after the reopening: $out"
[[ "${reopened#reopened }" == "$drawn" ]] ||
  fail "the reopened markings differ: $reopened, saved $drawn"
[[ -s "$shots/markings.log" ]] || fail "no log of the markings road"
grep -Eq "the (stripe|parking stalls) tool" "$shots/markings.log" &&
  fail "a tool is not available: $shots/markings.log"

expect_pictures "$shots" markings-drawn markings-reopened
echo "the markings road ran end to end; pictures in $shots"
