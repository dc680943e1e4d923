#!/usr/bin/env bash
# A form layout edited in the legacy drawing editor of the running program, with input through
# the X server as a person gives it: on a virtual X display with a window manager, the fixture
# case's sketch of a form layout opens in the legacy editor; a click on its row line selects the
# line inside the layout, the Up arrow typed three times nudges it (the short line ending on it
# follows), Delete takes it away in one action and Ctrl+Z brings it back; the ribbon's Undo takes
# the nudges back; the case is saved. Pictures before, after the nudges and after the Delete go
# to the shots folder.
# Usage: editor_form_layout.sh <editor_road> <build folder> <shots folder>
# Skips (exit 77) when a tool is missing, fails instead under CI=true.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
need_tool Xvfb twm xdotool identify
start_editor_roads "${1:?editor_road}" "${2:?build folder}" "${3:?shots folder}" 1021 1050 \
  "Form layout case.qtv" form-layout

run_editor_road form-layout
for line in "layout lines " "nudged " "deleted line" "undone to the start" "saved $case_file"; do
  grep -q "^$line" <<<"$out" || fail "no \"$line\" line: $out"
done
[[ -s "$shots/form-layout.log" ]] || fail "no log of the form layout road"

expect_pictures "$shots" form-layout-before form-layout-nudged form-layout-deleted
echo "the form layout road ran end to end; pictures in $shots"
