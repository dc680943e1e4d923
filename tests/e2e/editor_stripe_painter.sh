#!/usr/bin/env bash
# The stripe pattern painter in the legacy drawing editor of the running program, with input
# through the X server as a person gives it: on a virtual X display with a window manager, the
# fixture case's sketch opens in the legacy editor; in its street layer the straight street tool
# drags a street; the ribbon's Stripe Eraser arms the painter; the pointer over the street's
# middle stripe shows the marker across it, drawn on the window's image, under the eraser's
# cursor, and off the stripe the marker is gone with the pixels as they were; Escape turns the
# painter off. Pictures with the marker shown and gone go to the shots folder.
# Usage: editor_stripe_painter.sh <editor_road> <build folder> <shots folder>
# Skips (exit 77) when a tool is missing, fails instead under CI=true.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
need_tool Xvfb twm xdotool identify
start_editor_roads "${1:?editor_road}" "${2:?build folder}" "${3:?shots folder}" 961 990 \
  "Stripe painter case.qtv"

run_editor_road stripe-painter
for line in "marker shown " "marker gone 0 pixels" "painter off"; do
  grep -q "^$line" <<<"$out" || fail "no \"$line\" line: $out"
done

expect_pictures "$shots" stripe-marker-shown stripe-marker-gone
echo "the stripe painter road ran end to end; pictures in $shots"
