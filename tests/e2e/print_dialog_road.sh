#!/usr/bin/env bash
# Paper printing through the print dialog with a CUPS scheduler of the test's own: pages 1 and 3
# of a three-page case on Letter in portrait (the queue's own default is A4) make one job of a
# two-page PDF whose options carry that media and orientation. Then, on a virtual X display with twm, a picture of the dialog with its
# page list.
# Usage: print_dialog_road.sh <print_dialog_road program> <private-cupsd script> <output folder>
# Skips (exit 77) when a tool is missing, fails instead under CI=true.
set -u
program=${1:?print_dialog_road program}
cupsd_script=${2:?private-cupsd script}
dest=${3:?output folder}
source "$(dirname "$0")/lib.sh"
need_tool cupsd lpadmin pdfinfo Xvfb twm identify

rm -rf "$dest"
mkdir -p "$dest"
cups="$root/cups"
server=$(bash "$cupsd_script" start "$cups" road-printer other-printer | tail -n 1) ||
  fail "the private CUPS scheduler did not start"
trap 'bash "$cupsd_script" stop "$cups"; rm -rf "$root"' EXIT

rc=0
env -u PRINTER -u LPDEST CUPS_SERVER="$server" QT_QPA_PLATFORM=offscreen \
  XDG_CONFIG_HOME="$dest/config" TMPDIR="$root" \
  timeout 90 "$program" print "$root" Letter portrait </dev/null >"$dest/print.log" 2>&1 || rc=$?
[[ $rc -eq 0 ]] || fail "print_dialog_road print failed with $rc: $(cat "$dest/print.log")"
bash "$cupsd_script" wait "$cups" 1 || fail "no job reached the printer"
jobs=("$cups"/jobs/job-*.pdf)
[[ ${#jobs[@]} -eq 1 ]] || fail "expected one job, found ${#jobs[@]}"
pages=$(pdfinfo "${jobs[0]}" | awk '/^Pages:/ {print $2}')
[[ "$pages" == 2 ]] || fail "the job has $pages pages, expected 2"
options=$(cat "${jobs[0]%.pdf}.options")
[[ " $options " == *" media=na_letter_8.5x11in "* ]] || fail "no Letter media in: $options"
[[ " $options " == *" orientation-requested=3 "* ]] || fail "not portrait: $options"
size=$(pdfinfo "${jobs[0]}" | awk '/^Page size:/ {print $3 "x" $5}')
[[ "$size" == 612x792 ]] || fail "the job's pages are $size pt, expected 612x792"
echo "job: $pages pages of $size pt; options: $options"

start_xvfb "$dest" 331 360 -dpi 96
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; bash "$cupsd_script" stop "$cups"; rm -rf "$root"' EXIT
[[ -e /tmp/.X11-unix/X${display#:} ]] || fail "Xvfb did not start: $(cat "$dest/xvfb.log")"
start_twm "$dest"
trap 'kill "$wm" "$xvfb" 2>/dev/null; wait "$wm" "$xvfb" 2>/dev/null; bash "$cupsd_script" stop "$cups"; rm -rf "$root"' EXIT
rc=0
env -u WAYLAND_DISPLAY -u PRINTER -u LPDEST DISPLAY="$display" QT_QPA_PLATFORM=xcb \
  CUPS_SERVER="$server" XDG_CONFIG_HOME="$dest/config" \
  timeout 90 "$program" shot "$dest" </dev/null >"$dest/shot.log" 2>&1 || rc=$?
[[ $rc -eq 0 ]] || fail "print_dialog_road shot failed with $rc: $(cat "$dest/shot.log")"
file="$dest/print-dialog.png"
[[ -s "$file" ]] || fail "missing $file"
colours=$(identify -format %k "$file") || fail "identify cannot read $file"
((colours >= 16)) || fail "$file looks blank ($colours colours)"
echo "screenshot in $file"
