#!/usr/bin/env bash
# Screenshots of the form entry window on a virtual X display with twm (for the dialog's title
# bar): the form_entry_screens program writes them and compares the form's picture with its
# reviewed golden; this checks that every picture was written and is not blank.
# Usage: form_entry_screenshots.sh <form_entry_screens program> <golden PNG> <output folder>
# Skips (exit 77) when a tool is missing, fails instead under CI=true.
set -u
program=${1:?form_entry_screens program}
golden=${2:?golden PNG}
dest=${3:?output folder}
source "$(dirname "$0")/lib.sh"
need_tool Xvfb twm identify

rm -rf "$dest"
mkdir -p "$dest"
start_xvfb "$dest" 301 330 -dpi 96
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -rf "$root"' EXIT
[[ -e /tmp/.X11-unix/X${display#:} ]] || fail "Xvfb did not start: $(cat "$dest/xvfb.log")"

start_twm "$dest"
trap 'kill "$wm" "$xvfb" 2>/dev/null; wait "$wm" "$xvfb" 2>/dev/null; rm -rf "$root"' EXIT
kill -0 "$wm" 2>/dev/null || fail "twm did not start: $(cat "$dest/twm.log")"

rc=0
env -u WAYLAND_DISPLAY DISPLAY="$display" QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME="$dest/config" \
  timeout 90 "$program" "$dest" "$golden" </dev/null || rc=$?
[[ $rc -eq 0 ]] || fail "form_entry_screens failed with $rc"

for shot in form text-editor checkbox-focus icon-buttons month-calendar date-time-dialog \
  combo-short-list combo-full-list row-delete-question; do
  file="$dest/$shot.png"
  [[ -s "$file" ]] || fail "missing $file"
  colours=$(identify -format %k "$file") || fail "identify cannot read $file"
  ((colours >= 16)) || fail "$file looks blank ($colours colours)"
done
echo "screenshots in $dest"
