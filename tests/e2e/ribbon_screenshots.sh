#!/usr/bin/env bash
# Starts a virtual X display, runs the ribbon screenshot program on it and checks that every
# screenshot was written and that the three contexts show three different ribbons.
# Usage: ribbon_screenshots.sh <ribbon_screens program> <output folder>
# Skips (exit 77) when a tool is missing, fails instead under CI=true.
set -u
program=${1:?ribbon_screens program}
out=${2:?output folder}
source "$(dirname "$0")/lib.sh"
need_tool Xvfb compare

rm -rf "$out"
mkdir -p "$out"
start_xvfb "$out" 121 150 -dpi 96
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -rf "$root"' EXIT

rc=0
env -u WAYLAND_DISPLAY DISPLAY="$display" QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME="$out/config" \
  timeout 60 "$program" "$out" || rc=$?
[[ $rc -eq 0 ]] || fail "ribbon_screens failed with $rc"
shots=(ribbon-no-view ribbon-legacy-case ribbon-svg-readonly backstage-open)
for shot in "${shots[@]}"; do
  [[ -s "$out/$shot.png" ]] || fail "missing $out/$shot.png"
done
# Pixels that differ between two screenshots (compare answers 1 for different pictures).
differing() { compare -metric AE "$1" "$2" null: 2>&1 | awk '{print int($1)}'; }
for pair in "ribbon-no-view ribbon-legacy-case" "ribbon-legacy-case ribbon-svg-readonly" \
            "ribbon-svg-readonly backstage-open"; do
  read -r a b <<<"$pair"
  n=$(differing "$out/$a.png" "$out/$b.png")
  [[ ${n:-0} -gt 1000 ]] || fail "$a and $b look the same ($n pixels differ)"
done
echo "screenshots in $out"
