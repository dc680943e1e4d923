#!/usr/bin/env bash
# Starts a virtual X display, runs the screenshot program on it and checks that every
# screenshot was written. Usage: ui_screenshots.sh <ui_screens program> <output folder>
# Skips (exit 77) when Xvfb is not installed. With twm the windows get their title bars.
set -u
program=${1:?ui_screens program}
out=${2:?output folder}
command -v Xvfb >/dev/null || { echo "Xvfb is not installed"; exit 77; }

rm -rf "$out"
mkdir -p "$out"
display=""
for n in $(seq 90 120); do
  if [[ ! -e /tmp/.X11-unix/X$n && ! -e /tmp/.X$n-lock ]]; then display=":$n"; break; fi
done
[[ -n "$display" ]] || { echo "no free display number"; exit 1; }

Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null' EXIT
for _ in $(seq 50); do
  [[ -e /tmp/.X11-unix/X${display#:} ]] && break
  sleep 0.1
done

if command -v twm >/dev/null; then
  # Windows keep the places the program gives them instead of waiting to be placed by hand.
  # The server's built-in "fixed" font: twm's default fonts need font packages.
  printf 'RandomPlacement\nDecorateTransients\nUsePPosition "on"\nNoGrabServer\n' >"$out/twmrc"
  for font in TitleFont ResizeFont MenuFont IconFont IconManagerFont; do
    printf '%s "fixed"\n' "$font" >>"$out/twmrc"
  done
  DISPLAY="$display" twm -f "$out/twmrc" >"$out/twm.log" 2>&1 &
  wm=$!
  trap 'kill "$wm" "$xvfb" 2>/dev/null; wait "$wm" "$xvfb" 2>/dev/null' EXIT
  sleep 0.5
  kill -0 "$wm" 2>/dev/null || echo "twm did not start (see $out/twm.log): no title bars"
fi

rc=0
env -u WAYLAND_DISPLAY DISPLAY="$display" QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME="$out/config" \
  timeout 60 "$program" "$out" || rc=$?
[[ $rc -eq 0 ]] || { echo "ui_screens failed with $rc"; exit 1; }
for shot in progress-percent progress-marquee open-prompt-reader open-prompt-filters; do
  file="$out/$shot.png"
  [[ -s "$file" ]] || { echo "missing $file"; exit 1; }
done
echo "screenshots in $out"
