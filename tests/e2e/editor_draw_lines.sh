#!/usr/bin/env bash
# Drawing lines and callouts in the legacy drawing editor of the running program, with input
# through the X server as a person gives it: on a virtual X display with a window manager, the
# fixture case's sketch opens in the legacy editor; the line tool draws a line with a drag, a
# click selects it and typed keys label it "Gate"; the callout tool draws a leader with a drag and
# its note popup takes the typed "Exit B" and Enter; the case is saved. A second run of the
# program opens the saved case and finds both with their texts.
# Pictures after the drawing and after the reopening go to the shots folder.
# Usage: editor_draw_lines.sh <editor_road> <build folder> <shots folder>
# Skips (exit 77) when a tool is missing, fails instead under CI=true.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
need_tool Xvfb twm xdotool identify
start_editor_roads "${1:?editor_road}" "${2:?build folder}" "${3:?shots folder}" 601 630 \
  "Drawn case.qtv"

run_editor_road draw
for line in "drawn line " "labelled line Gate" "drawn callout Exit B" "saved $case_file"; do
  grep -q "^$line" <<<"$out" || fail "no \"$line\" line: $out"
done
run_editor_road reopen-drawn
for line in "reopened kLnWrap Gate" "reopened kCallout Exit B"; do
  grep -qx "$line" <<<"$out" || fail "no \"$line\" line after the reopening: $out"
done
[[ -s "$shots/draw.log" ]] || fail "no log of the drawing road"
grep -Eq "the (line|callout) tool not available" "$shots/draw.log" &&
  fail "a tool is not available: $shots/draw.log"

expect_pictures "$shots" drawn-line-callout reopened-line-callout
echo "the drawing road ran end to end; pictures in $shots"
