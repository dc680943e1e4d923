#!/usr/bin/env bash
# Screenshots of the backstage's Print page (one page and two pages of a three-page case) on a
# virtual X display, with a CUPS scheduler of the script's own as the installed printer; checks
# that both pictures were written, are not blank and differ.
# Usage: print_preview_screenshots.sh <print_preview_screens program> <output folder>
# Skips (exit 77) when a tool is missing, fails instead under CI=true.
set -u
program=${1:?print_preview_screens program}
dest=${2:?output folder}
source "$(dirname "$0")/lib.sh"
need_tool Xvfb twm identify compare /usr/sbin/cupsd /usr/sbin/lpadmin lpstat

rm -rf "$dest"
mkdir -p "$dest"
cups="$dest/cups"
server=$(bash "$(dirname "$0")/../support/private-cupsd" start "$cups" preview_queue) ||
  fail "the private scheduler did not start"
start_xvfb "$dest" 361 390 -dpi 96
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -rf "$root"; bash "$(dirname "$0")/../support/private-cupsd" stop "$cups"' EXIT
[[ -e /tmp/.X11-unix/X${display#:} ]] || fail "Xvfb did not start: $(cat "$dest/xvfb.log")"
start_twm "$dest"
trap 'kill "$wm" "$xvfb" 2>/dev/null; wait "$wm" "$xvfb" 2>/dev/null; rm -rf "$root"; bash "$(dirname "$0")/../support/private-cupsd" stop "$cups"' EXIT

rc=0
env -u WAYLAND_DISPLAY -u PRINTER -u LPDEST DISPLAY="$display" QT_QPA_PLATFORM=xcb \
  CUPS_SERVER="$server" XDG_CONFIG_HOME="$dest/config" \
  timeout 90 "$program" "$dest" </dev/null || rc=$?
[[ $rc -eq 0 ]] || fail "print_preview_screens failed with $rc"

for shot in print-preview-one-page print-preview-two-pages; do
  file="$dest/$shot.png"
  [[ -s "$file" ]] || fail "missing $file"
  colours=$(identify -format %k "$file") || fail "identify cannot read $file"
  ((colours >= 16)) || fail "$file looks blank ($colours colours)"
done
n=$(compare -metric AE "$dest/print-preview-one-page.png" "$dest/print-preview-two-pages.png" \
  null: 2>&1 | awk '{print int($1)}')
[[ ${n:-0} -gt 1000 ]] || fail "one page and two pages look the same ($n pixels differ)"
echo "screenshots in $dest"
