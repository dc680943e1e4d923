#!/usr/bin/env bash
# The case copied as a picture for other programs in the running program, with input through the
# X server as a person gives it: on a virtual X display with a window manager, the fixture case
# (an SVG diagram first among its diagrams) opens in its form view; a right click on the
# navigator's forms caption through the X server and "Copy Case as Picture" (chosen by the road:
# the menu's own loop does not take the server's input every time while the browser's pages are
# up) put it on the X clipboard. xclip lists the
# types (the SVG picture, the link to the case file, the case in the program's format; no PNG at
# the default "RenderFormat" 1) and rsvg-convert draws the SVG at 5 x 5 inches. The frame after
# the copy and the picture go to the shots folder.
# Usage: editor_copy_case.sh <editor_road> <build folder> <shots folder>
# Skips (exit 77) when a tool is missing, fails instead under CI=true.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
need_tool Xvfb twm xdotool xclip rsvg-convert identify
start_editor_roads "${1:?editor_road}" "${2:?build folder}" "${3:?shots folder}" 1141 1170 \
  "Copy case.qtv" svg-diagram

run_editor_road copy-case
for line in "target image/svg+xml" "target text/uri-list"; do
  grep -qx "$line" <<<"$out" || fail "no \"$line\" line: $out"
done
# The program's case format: the product's prefix and "_Doc".
grep -Eqx "target [A-Za-z0-9]+_Doc" <<<"$out" || fail "no case format among: $out"
! grep -qx "target image/png" <<<"$out" || fail "a PNG was offered at RenderFormat 1: $out"
uri="file://$(sed 's/ /%20/g' <<<"$case_file")"
grep -qx "uri $uri" <<<"$out" || fail "the link is not $uri: $out"
[[ -s "$shots/case-picture.svg" ]] || fail "no SVG picture"
rsvg-convert -d 96 -p 96 -o "$shots/case-picture.png" "$shots/case-picture.svg" ||
  fail "rsvg-convert cannot draw the picture"
size=$(identify -format "%w %h" "$shots/case-picture.png")
[[ "$size" == "480 480" ]] || fail "the picture is $size pixels, not 5 x 5 inches at 96"
grep -q "^saved $case_file" <<<"$out" || fail "the case was not saved: $out"
expect_pictures "$shots" copy-case-frame case-picture
echo "the copy-case road ran end to end; pictures in $shots"
