#!/usr/bin/env bash
# A placed symbol made and unmade in the legacy drawing editor of the running program, with input
# through the X server as a person gives it: on a virtual X display with a window manager, the
# fixture case's sketch of two boxes opens in the legacy editor; Select All and the ribbon's Group
# make one placed symbol of both, one action; F2 typed on the window flips it front to back and
# Ctrl+Z takes the flip back; the ribbon's Ungroup gives back the two boxes; the case is saved.
# Pictures after the grouping, the flip and the ungrouping go to the shots folder.
# Usage: editor_symbols.sh <editor_road> <build folder> <shots folder>
# Skips (exit 77) when a tool is missing, fails instead under CI=true.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
need_tool Xvfb twm xdotool identify
start_editor_roads "${1:?editor_road}" "${2:?build folder}" "${3:?shots folder}" 991 1020 \
  "Symbols case.qtv" two-boxes

run_editor_road symbols
for line in "grouped symbol 2 members" "flipped symbol 2 members" "unflipped symbol" \
  "ungrouped shapes 2:" "saved $case_file"; do
  grep -q "^$line" <<<"$out" || fail "no \"$line\" line: $out"
done
[[ -s "$shots/symbols.log" ]] || fail "no log of the symbols road"

expect_pictures "$shots" symbols-grouped symbols-flipped symbols-ungrouped
echo "the symbols road ran end to end; pictures in $shots"
