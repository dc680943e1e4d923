#!/usr/bin/env bash
# The symbol bar of the legacy drawing editor in the running program, with input through the X
# server as a person gives it: on a virtual X display with a window manager, the fixture case's
# sketch with a "Symbols" layer opens in the legacy editor; the Symbols pane shows the drawing's
# layer tabs and the search box; "cone" typed into it lists the shipped cone, which is dragged
# from the list onto the drawing (one new shape, one action) and taken away by Undo. Pictures of
# the tabs, the search result and the placed cone go to the shots folder.
# Usage: editor_symbol_bar.sh <editor_road> <build folder> <shots folder>
# Skips (exit 77) when a tool is missing, fails instead under CI=true.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
need_tool Xvfb twm xdotool identify
start_editor_roads "${1:?editor_road}" "${2:?build folder}" "${3:?shots folder}" 1631 1660 \
  "Symbol bar case.qtv" symbols-layer

run_editor_road symbol-bar
for line in "layer tabs Symbols/2 Sketch/0" "placed cone shapes 1:" "unplaced cone shapes 0:"; do
  grep -q "^$line" <<<"$out" || fail "no \"$line\" line: $out"
done
grep -q "^listed.* Traffic Cone" <<<"$out" || fail "the cone was not listed: $out"
[[ -s "$shots/symbol-bar.log" ]] || fail "no log of the symbol bar road"
! grep -q "Symbol bar and dialogs: not available\|Symbol dialogs: not available" \
  "$shots/symbol-bar.log" || fail "the road's log says the symbol dialogs are not available"

expect_pictures "$shots" symbol-bar-tabs symbol-bar-cone symbol-bar-placed
echo "the symbol bar road ran end to end; pictures in $shots"
