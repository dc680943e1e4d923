#!/usr/bin/env bash
# Attachments in the attachment view of the running program on a virtual X display:
#  1. the fixture case (editor_road setup) and a photo whose left half is red and right half
#     blue, and a PDF file;
#  2. the road starts on the case, attaches both, shows the photo in the attachment view and
#     grabs the screen; gm reads the screenshot: left of the image pane's centre the photo's red,
#     right of it its blue (the photo fitted to the pane);
#  3. the PDF shown, the image pane hidden, and Open Attachment hands a file to a stub xdg-open
#     first on PATH: its bytes are the PDF's, and the copy it got is not executable;
#  4. the photo again with a green box drawn over the middle of its left half: Save Modified
#     writes a PNG through the save prompt that identify reads at the photo's size, green in the
#     box, the photo's red and blue around it; Save Original writes the photo's bytes.
# Usage: evidence_road.sh <evidence_road> <editor_road> <build folder> [screenshot folder]
# Skips (exit 77) when a tool is missing, fails instead under CI=true.
set -euo pipefail
exe=${1:?evidence_road}
editor_road=${2:?editor_road}
build=$(realpath "${3:?build folder}")
source "$(dirname "$0")/lib.sh"
need_tool gm Xvfb identify
shots=${4:-$root/shots}
mkdir -p "$shots"

# Display numbers 661-690: a range no other test uses (see start_xvfb in lib.sh).
start_xvfb "$root" 661 690 -dpi 96 -screen 0 1280x1024x24
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -rf "$root"' EXIT
[[ -e /tmp/.X11-unix/X${display#:} ]] || fail "Xvfb did not start: $(cat "$root/xvfb.log")"

program="$root/program"
mkdir -p "$program/Forms"
for entry in bin Locale Img web opt.ini System; do
  [[ -e "$build/$entry" ]] && ln -sfn "$build/$entry" "$program/$entry"
done
case_file="$root/cases/Evidence case.qtv"
"$editor_road" setup "$program/Forms" "$case_file" || fail "the fixture case was not written"

files="$root/files"
mkdir -p "$files"
gm convert -size 320x480 'xc:#C81E1E' "$root/left.png" && gm convert -size 320x480 'xc:#1E3CC8' \
  "$root/right.png" && gm convert +append "$root/left.png" "$root/right.png" -quality 95 \
  "$files/IMG_0001.jpg" || fail "gm cannot write the photo"
printf '%%PDF-1.4\n%% an attached report\n1 0 obj << >> endobj\ntrailer << >>\n%%%%EOF\n' \
  >"$files/report.pdf"

# The desktop's opener: copies what it gets and notes its mode.
mkdir -p "$root/fakebin"
cat >"$root/fakebin/xdg-open" <<'SH'
#!/bin/sh
stat -c '%a' "$1" > "$EVIDENCE_OPENED.mode"
cp "$1" "$EVIDENCE_OPENED.part" && mv "$EVIDENCE_OPENED.part" "$EVIDENCE_OPENED"
SH
chmod 700 "$root/fakebin/xdg-open"
opened="$root/opened.pdf"
saved="$root/saved"
mkdir -p "$saved"

home="$root/home"
mkdir -p "$home/runtime"
chmod 700 "$home/runtime"
rc=0
out=$(env -u WAYLAND_DISPLAY -u PYRELTA_EXIT_WHEN_SHOWN DISPLAY="$display" QT_QPA_PLATFORM=xcb \
  PATH="$root/fakebin:$PATH" EVIDENCE_OPENED="$opened" \
  PYRELTA_PROGRAM_DIR="$program" HOME="$home" XDG_CONFIG_HOME="$home" \
  XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$home/runtime" \
  timeout 120 "$exe" "$case_file" "$files/IMG_0001.jpg" "$files/report.pdf" \
  "$shots/evidence-photo.png" "$opened" "$saved/annotated.png" "$saved/original.jpg" \
  </dev/null 2>"$root/road.stderr") || rc=$?
((rc == 0)) || fail "the road exited $rc: $(tail -n 20 "$root/road.stderr") $out"

line=$(grep -E "^photo shown [0-9A-F-]{36} media 1 pane " <<<"$out") || fail "no photo shown: $out"
read -r x y w h <<<"$(cut -d' ' -f7- <<<"$line")"
((w > 100 && h > 100)) || fail "the image pane is $w x $h"
grep -qE "^pdf shown [0-9A-F-]{36} media 4 image pane hidden$" <<<"$out" ||
  fail "the PDF was not shown alone: $out"
grep -qx opened <<<"$out" || fail "nothing was opened: $out"
grep -qx "modified saved" <<<"$out" || fail "the modified photo was not saved: $out"
grep -qx "original saved" <<<"$out" || fail "the original photo was not saved: $out"

# The pixel at (x, y) of the screenshot (or of the image given third) as "r g b" (0-255).
pixel() {
  gm convert "${3:-$shots/evidence-photo.png}" -crop "1x1+$1+$2" -depth 8 txt:- |
    sed -nE 's/.*\( *([0-9]+), *([0-9]+), *([0-9]+).*/\1 \2 \3/p' | head -n 1
}
near() {
  local r g b er eg eb
  read -r r g b <<<"$1"
  read -r er eg eb <<<"$2"
  for pair in "$r $er" "$g $eg" "$b $eb"; do
    read -r a e <<<"$pair"
    ((a - e <= 24 && e - a <= 24)) || return 1
  done
}
cx=$((x + w / 2))
cy=$((y + h / 2))
quarter=$(((w < h ? w : h) / 4))
left=$(pixel $((cx - quarter)) "$cy")
right=$(pixel $((cx + quarter)) "$cy")
near "$left" "200 30 30" || fail "left of the pane's centre is $left, not the photo's red"
near "$right" "30 60 200" || fail "right of the pane's centre is $right, not the photo's blue"

# The modified photo: a PNG of the photo's size, the box over the middle of its left half.
modified="$saved/annotated.png"
read -r format mw mh <<<"$(identify -format '%m %w %h\n' "$modified" | head -n 1)" ||
  fail "identify cannot read the modified photo"
[[ $format == PNG && $mw == 640 && $mh == 480 ]] ||
  fail "the modified photo is $format $mw x $mh, not a PNG of 640 x 480"
box=$(pixel 160 240 "$modified")
near "$box" "32 192 32" || fail "the modified photo's box is $box, not the annotation's green"
outside=$(pixel 40 240 "$modified")
near "$outside" "200 30 30" || fail "left of the box the modified photo is $outside, not red"
above=$(pixel 160 40 "$modified")
near "$above" "200 30 30" || fail "above the box the modified photo is $above, not red"
blue=$(pixel 480 240 "$modified")
near "$blue" "30 60 200" || fail "the modified photo's right half is $blue, not blue"
cp "$modified" "$shots/evidence-annotated.png"
cmp -s "$saved/original.jpg" "$files/IMG_0001.jpg" ||
  fail "the original photo's bytes differ from the attached photo's"

cmp -s "$opened" "$files/report.pdf" || fail "the opened file's bytes differ from the attached PDF"
mode=$(cat "$opened.mode")
(((8#$mode & 8#111) == 0)) || fail "the opened file is executable (mode $mode)"
echo "evidence road: photo $left / $right at fit zoom, PDF opened ($mode)," \
  "modified $format $mw x $mh box $box, original's bytes kept"
