#!/usr/bin/env bash
# Starts a virtual X display with twm (for title bars), runs the screenshot program on it and
# checks that every screenshot was written and that the main window carries the program's icon.
# Usage: ui_screenshots.sh <ui_screens program> <output folder>
# Skips (exit 77) when a tool is missing, fails instead under CI=true.
set -u
program=${1:?ui_screens program}
out=${2:?output folder}
source "$(dirname "$0")/lib.sh"
need_tool Xvfb twm xwininfo xprop

rm -rf "$out"
mkdir -p "$out"
start_xvfb "$out" 90 120
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -rf "$root"' EXIT

# A window manager, so windows have title bars.
start_twm "$out"
trap 'kill "$wm" "$xvfb" 2>/dev/null; wait "$wm" "$xvfb" 2>/dev/null; rm -rf "$root"' EXIT
kill -0 "$wm" 2>/dev/null || echo "twm did not start (see $out/twm.log): no title bars"

env -u WAYLAND_DISPLAY DISPLAY="$display" QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME="$out/config" \
  timeout 60 "$program" "$out" &
screens=$!
# While the main window is up (from its screenshot on), its X window must carry the icon sizes.
for _ in $(seq 300); do
  [[ -s "$out/main-window.png" ]] && break
  kill -0 "$screens" 2>/dev/null || break
  sleep 0.1
done
window=$(DISPLAY="$display" xwininfo -root -tree | awk '/"Pyrelta 8.0"/ {print $1; exit}')
icons=""
[[ -n "$window" ]] && icons=$(DISPLAY="$display" xprop -id "$window" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)')
rc=0
wait "$screens" || rc=$?
[[ $rc -eq 0 ]] || fail "ui_screens failed with $rc"
[[ -n "$window" ]] || fail "no main window on the display"
for size in 16 32 48 128; do
  grep -q "Icon ($size x $size)" <<<"$icons" || fail "the main window has no $size x $size icon: $icons"
done
for shot in splash main-window progress-percent progress-marquee open-prompt-reader open-prompt-filters; do
  file="$out/$shot.png"
  [[ -s "$file" ]] || fail "missing $file"
done
echo "screenshots in $out"
