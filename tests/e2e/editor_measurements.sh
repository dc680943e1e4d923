#!/usr/bin/env bash
# Field measurements in the legacy drawing editor of the running program, with input through the
# X server as a person gives it: on a virtual X display with a window manager, the fixture case's
# sketch opens in the legacy editor with a station line and a triangulation network on its layer;
# a click selects the line and a drag of its positive end handle lengthens the arm as one action;
# the case is saved. A second run of the program opens the saved case and finds the line with its
# longer arm and its stations, and the network with its points.
# Pictures after the drag and after the reopening go to the shots folder.
# Usage: editor_measurements.sh <editor_road> <build folder> <shots folder>
# Skips (exit 77) when a tool is missing, fails instead under CI=true.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
need_tool Xvfb twm xdotool identify
start_editor_roads "${1:?editor_road}" "${2:?build folder}" "${3:?shots folder}" 1871 1900 \
  "Measurements case.qtv"

run_editor_road measurements
for line in "lengthened station line arms [0-9]* [0-9]*, stations 2" "saved $case_file"; do
  grep -q "^$line" <<<"$out" || fail "no \"$line\" line: $out"
done
arms=$(sed -n 's/^lengthened station line \(arms [0-9]* [0-9]*\), stations 2$/\1/p' <<<"$out")
run_editor_road reopen-measurements
grep -q "^reopened station line $arms, stations 2$" <<<"$out" ||
  fail "no reopened station line with $arms: $out"
[[ -s "$shots/measurements.log" ]] || fail "no log of the measurements road"
expect_pictures "$shots" measurements-drawn measurements-reopened
echo "the field measurements road ran end to end; pictures in $shots"
