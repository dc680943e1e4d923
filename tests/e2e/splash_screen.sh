#!/usr/bin/env bash
# The splash screen on virtual X displays of 24 and 16 bits: a palette is made of a bitmap's
# colour table only at 16 bits (information and core headers), the core-header bitmap is sized
# by its own fields, the version line reads "?.?.?.?" without a version, and a click (away from
# the window: the splash holds the mouse) closes it. Leaves a screenshot per depth in the folder.
# Usage: splash_screen.sh <splash_probe> <template 1000 XML> <splash picture> <output folder>
# Skips (exit 77) when a tool is missing, fails instead under CI=true.
set -u
probe=${1:?splash_probe}
layout=${2:?template}
picture=${3:?picture}
out=${4:?output folder}
source "$(dirname "$0")/lib.sh"
need_tool Xvfb xdotool

rm -rf "$out"
mkdir -p "$out"

# Runs the probe on a display of the depth; its report goes to $out/report-<depth>.txt.
run_at_depth() {
  local depth=$1 report="$out/report-$1.txt" probe_pid
  start_xvfb "$out" 511 540 -screen 0 1024x768x"$depth"
  env -u WAYLAND_DISPLAY DISPLAY="$display" QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME="$out/config" \
    timeout 60 "$probe" "$out" "$layout" "$picture" >"$report" 2>"$out/probe-$depth.log" &
  probe_pid=$!
  for _ in $(seq 200); do
    grep -q '^ready' "$report" && break
    kill -0 "$probe_pid" 2>/dev/null || break
    sleep 0.1
  done
  local at
  at=$(awk '/^ready/ {print $2, $3}' "$report")
  # shellcheck disable=SC2086
  [[ -n "$at" ]] && DISPLAY="$display" xdotool mousemove $at click 1
  wait "$probe_pid"
  local rc=$?
  kill "$xvfb" 2>/dev/null
  wait "$xvfb" 2>/dev/null
  [[ $rc -eq 0 ]] || fail "splash_probe failed with $rc at $depth bits (see $out/probe-$depth.log)"
}

expect() {
  grep -qxF -- "$2" "$out/report-$1.txt" || fail "at $1 bits no line '$2' in: $(cat "$out/report-$1.txt")"
}

run_at_depth 24
expect 24 "depth 24"
expect 24 "info size 320x160 palette none"
expect 24 "core size 300x150 palette none"
expect 24 "closed"

run_at_depth 16
expect 16 "depth 16"
expect 16 "info size 320x160 palette 256 version 0x300 entry1 1,2,3"
expect 16 "core size 300x150 palette 16 version 0x300 entry1 1,2,3"
expect 16 "closed"

for depth in 24 16; do
  # The product picture has 24 bits: no colour table, no palette at any depth.
  grep -qE '^picture size [0-9]+x[0-9]+ palette none$' "$out/report-$depth.txt" ||
    fail "at $depth bits the product picture got a palette or no size"
  expect "$depth" "line 8704 at $(awk '/^line 8701/ {split($4, p, ","); print p[1] "," p[2] + 32}' \
    "$out/report-$depth.txt") ?.?.?.? (64-bit)"
  [[ -s "$out/splash-$depth.png" ]] || fail "no screenshot at $depth bits"
done
echo "splash reports and screenshots in $out"
