#!/usr/bin/env bash
# A text box and a DXF drawing in the legacy drawing editor of the running program, with input
# through the X server as a person gives it: on a virtual X display with a window manager, the
# fixture case's sketch opens in the legacy editor; the text tool's click places a box whose
# popup takes the typed "North" and Enter; the DXF command's open prompt takes the typed path of
# a small site plan and Enter, the plan comes in as one symbol in one action and one Undo takes
# it out; the case is saved.
# Pictures after the text box and after the import go to the shots folder.
# Usage: editor_text_dxf.sh <editor_road> <build folder> <shots folder>
# Skips (exit 77) when a tool is missing, fails instead under CI=true.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
need_tool Xvfb twm xdotool identify
start_editor_roads "${1:?editor_road}" "${2:?build folder}" "${3:?shots folder}" 1901 1930 \
  "Text and DXF case.qtv"

run_editor_road text-dxf
for line in "placed text box North " "imported dxf 7 shapes " "undone dxf" "saved $case_file"; do
  grep -q "^$line" <<<"$out" || fail "no \"$line\" line: $out"
done
[[ -s "$shots/text-dxf.log" ]] || fail "no log of the road"
grep -Eq "the text box tool not available|the DXF importer not available" "$shots/text-dxf.log" &&
  fail "a part is not available: $shots/text-dxf.log"

expect_pictures "$shots" text-box dxf-imported
echo "the text box and DXF road ran end to end; pictures in $shots"
