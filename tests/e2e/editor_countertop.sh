#!/usr/bin/env bash
# A counter top edited in the legacy drawing editor of the running program, with input through
# the X server as a person gives it: on a virtual X display with a window manager, the fixture
# case's sketch of an L-shaped counter top with a sink on it opens in the legacy editor; a click
# selects the counter top with its handles; its body dragged moves it and the sink in one action,
# which Undo takes back; its last section's end handle dragged stretches that section alone; the
# case is saved. Pictures of the selection, the move and the stretch go to the shots folder.
# Usage: editor_countertop.sh <editor_road> <build folder> <shots folder>
# Skips (exit 77) when a tool is missing, fails instead under CI=true.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
need_tool Xvfb twm xdotool identify
start_editor_roads "${1:?editor_road}" "${2:?build folder}" "${3:?shots folder}" 1101 1130 \
  "Counter top case.qtv" counter-top

run_editor_road countertop
for line in "selected counter top 2 sections" "moved counter top and sink by" "undone move" \
  "stretched section" "saved $case_file"; do
  grep -q "^$line" <<<"$out" || fail "no \"$line\" line: $out"
done
[[ -s "$shots/countertop.log" ]] || fail "no log of the counter top road"

expect_pictures "$shots" countertop-selected countertop-moved countertop-stretched
echo "the counter top road ran end to end; pictures in $shots"
