#!/usr/bin/env bash
# An articulated symbol made and posed in the legacy drawing editor of the running program, with
# input through the X server as a person gives it: on a virtual X display with a window manager,
# the fixture case's sketch of an arm figure's marked parts and joint markers opens in the legacy
# editor; Select All and the ribbon's Group make one articulated symbol, one action; the elbow's
# handle dragged swings the upper arm with the forearm and the hand, one action; Ctrl+Z takes the
# swing back and Redo brings it again; the case is saved. A second run of the program opens the
# saved case and finds the symbol in the same pose.
# Pictures of the grouped symbol with its handles, after the swing and after the reopening go to
# the shots folder.
# Usage: editor_artic.sh <editor_road> <build folder> <shots folder>
# Skips (exit 77) when a tool is missing, fails instead under CI=true.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
need_tool Xvfb twm xdotool identify
start_editor_roads "${1:?editor_road}" "${2:?build folder}" "${3:?shots folder}" 1471 1500 \
  "Artic case.qtv" artic

run_editor_road artic
for line in "grouped artic 4 parts, joints .*, events 0," "swung artic 4 parts" "undone swing" \
  "posed artic " "saved $case_file"; do
  grep -q "^$line" <<<"$out" || fail "no \"$line\" line: $out"
done
posed=$(grep "^posed artic " <<<"$out" | sed 's/^posed artic //')
run_editor_road reopen-artic
reopened=$(grep "^reopened artic " <<<"$out" | sed 's/^reopened artic //' || true)
[[ "$reopened" == "$posed" ]] ||
  fail "the reopened symbol is not in the saved pose: \"$reopened\", not \"$posed\""
[[ -s "$shots/artic.log" ]] || fail "no log of the articulated symbol road"
grep -q "articulated symbols not available" "$shots/artic.log" &&
  fail "articulated symbols are not available: $shots/artic.log"

expect_pictures "$shots" artic-grouped artic-swung artic-reopened
echo "the articulated symbol road ran end to end; pictures in $shots"
