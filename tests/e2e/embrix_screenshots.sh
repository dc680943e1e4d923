#!/usr/bin/env bash
# Screenshots of the main frame on a virtual X display with twm (for title bars):
#  - embrix-new-case.png: embrix started without an argument (a new case);
#  - embrix-case-file.png: embrix started on a case file made by its own batch action
#    "savetemplateasdravelin" from an SVG diagram template;
#  - frame-new-case.png and frame-msgbar-<kind>.png: the frame of a new case, then with the
#    message bar showing a notice of kind 3, 4 and 5 (the frame_screens program).
# Each embrix run waits for "Main window shown" and ends through SIGTERM with status 0. Checks
# that every picture was written and is not blank, that the two embrix captions name their cases
# and differ on the screen, and that the frame pictures differ from each other.
# Usage: embrix_screenshots.sh <embrix> <frame_screens> <output folder>
# Skips (exit 77) when a tool is missing, fails instead under CI=true.
set -u
exe=${1:?embrix}
screens=${2:?frame_screens program}
# Not "out": run of lib.sh sets that to the output of the run.
dest=${3:?output folder}
source "$(dirname "$0")/lib.sh"
need_tool Xvfb twm xwininfo import identify compare

rm -rf "$dest"
mkdir -p "$dest"
# Room for the frame's default size with its title bar.
start_xvfb "$dest" 151 180 -dpi 96 -screen 0 1440x900x24
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -rf "$root"' EXIT
[[ -e /tmp/.X11-unix/X${display#:} ]] || fail "Xvfb did not start: $(cat "$dest/xvfb.log")"

# A window manager, so windows have title bars.
start_twm "$dest"
trap 'kill "$wm" "$xvfb" 2>/dev/null; wait "$wm" "$xvfb" 2>/dev/null; rm -rf "$root"' EXIT
kill -0 "$wm" 2>/dev/null || fail "twm did not start: $(cat "$dest/twm.log")"

# Fails unless the picture exists and shows more than a few colours.
not_blank() {
  [[ -s "$1" ]] || fail "missing $1"
  local colours
  colours=$(identify -format %k "$1") || fail "identify cannot read $1"
  ((colours >= 64)) || fail "$1 looks blank ($colours colours)"
}

# Pixels that differ between two pictures, optionally only in the region $3 (WxH+X+Y).
differing() {
  local region=()
  [[ -n "${3:-}" ]] && region=(-extract "$3")
  compare -metric AE "${region[@]}" "$1" "$2" null: 2>&1 | awk '{print int($1)}'
}

# Runs embrix with the further arguments in a fresh per-user folder named $1, waits for its main
# window, takes the screenshot $dest/$1.png, ends the run with SIGTERM; sets log, caption (the
# frame window's title on the display) and top (the frame's client top on the screen).
shoot_embrix() {
  local name=$1
  shift
  local home="$root/$name"
  mkdir -p "$home/runtime"
  chmod 700 "$home/runtime"
  env -u WAYLAND_DISPLAY -u PYRELTA_PROGRAM_DIR -u PYRELTA_EXIT_WHEN_SHOWN DISPLAY="$display" \
    QT_QPA_PLATFORM=xcb HOME="$home" XDG_CONFIG_HOME="$home" XDG_DATA_HOME="$home/data" \
    XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$home/runtime" \
    timeout --foreground 60 "$exe" "$@" </dev/null >"$home/stdout" 2>"$home/stderr" &
  local pid=$! shown=""
  log=""
  for _ in $(seq 300); do
    shopt -s nullglob
    local logs=("$home/Pyrelta 8.0/logs"/tmp-embrix*.log)
    shopt -u nullglob
    ((${#logs[@]} == 1)) && grep -q "Main window shown" "${logs[0]}" && {
      log=${logs[0]}
      shown=1
      break
    }
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  [[ -n "$shown" ]] || {
    kill "$pid" 2>/dev/null
    fail "$name: the main window was not shown: $(cat "$home/stderr")"
  }
  # The frame window as twm manages it: its title and the client's place on the screen.
  local line=""
  for _ in $(seq 50); do
    line=$(DISPLAY="$display" xwininfo -root -tree | grep -F -m1 ' - Pyrelta ' || true)
    [[ -n "$line" ]] && break
    sleep 0.1
  done
  [[ -n "$line" ]] || fail "$name: no frame window on the display"
  caption=$(sed -n 's/^[^"]*"\([^"]*\)".*/\1/p' <<<"$line")
  top=$(awk '{print $NF}' <<<"$line" | cut -d+ -f3)
  # A case that opens in the diagram editor draws once its page has loaded: the picture is taken
  # again, for up to five seconds, while it has too few colours to be the frame.
  local colours=0
  for _ in $(seq 10); do
    sleep 0.5
    import -window root -display "$display" "$dest/$name.png" || fail "$name: import failed"
    colours=$(identify -format %k "$dest/$name.png") || fail "identify cannot read $name.png"
    ((colours >= 64)) && break
  done
  kill -TERM "$pid"
  local rc=0
  wait "$pid" || rc=$?
  ((rc == 0)) || fail "$name: SIGTERM run exited $rc"
  in_order "Frame created (hex address): " "Main window shown" \
    "Termination requested by SIGTERM - closing the main window"
  not_blank "$dest/$name.png"
}

# The fixture case: an SVG diagram template saved as a case by embrix's batch action.
cat >"$root/Crossing.svg" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" diagramVersion="3" width="800" height="600">
  <g><g data-dojo-attach-point="viewport"><rect x="10" y="10" width="100" height="50"/></g></g>
  <metadata><template><name>Crossing</name><category>Road</category></template></metadata>
</svg>
EOF
mkdir -p "$root/cases"
case_file="$root/cases/Crossing case.qtv"
run "$root/make" env -u PYRELTA_PROGRAM_DIR HOME="$root/make" XDG_DATA_HOME="$root/make/data" \
  XDG_CACHE_HOME="$root/make/cache" "$exe" savetemplateasdravelin "$root/Crossing.svg" "$case_file"
((rc == 0)) || fail "savetemplateasdravelin exited $rc: $out"
[[ -s "$case_file" ]] || fail "savetemplateasdravelin wrote no case"

shoot_embrix embrix-new-case
new_caption=$caption new_top=$top
shoot_embrix embrix-case-file "$case_file"
file_caption=$caption
[[ "$new_caption" == *" - Pyrelta 8.0" ]] || fail "new case caption: $new_caption"
[[ "$file_caption" == "Crossing case"*" - Pyrelta 8.0" ]] || fail "case file caption: $file_caption"
[[ "$new_caption" != "$file_caption" ]] || fail "both runs have the caption $new_caption"
# The title bar: the band above the frame's client area.
[[ "$new_top" =~ ^[0-9]+$ ]] && ((new_top > 0)) || fail "no title bar above the frame ($new_top)"
n=$(differing "$dest/embrix-new-case.png" "$dest/embrix-case-file.png" "1440x${new_top}+0+0")
((${n:-0} > 50)) || fail "the captions look the same on the screen ($n pixels differ)"

mkdir -p "$root/screens-runtime"
chmod 700 "$root/screens-runtime"
rc=0
env -u WAYLAND_DISPLAY DISPLAY="$display" QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME="$root/screens" \
  XDG_RUNTIME_DIR="$root/screens-runtime" timeout 60 "$screens" "$dest" || rc=$?
((rc == 0)) || fail "frame_screens failed with $rc"
shots=(frame-new-case frame-msgbar-3 frame-msgbar-4 frame-msgbar-5)
for shot in "${shots[@]}"; do
  not_blank "$dest/$shot.png"
done
for ((i = 0; i < ${#shots[@]}; ++i)); do
  for ((j = i + 1; j < ${#shots[@]}; ++j)); do
    n=$(differing "$dest/${shots[i]}.png" "$dest/${shots[j]}.png")
    ((${n:-0} > 100)) || fail "${shots[i]} and ${shots[j]} look the same ($n pixels differ)"
  done
done
echo "screenshots in $dest: '$new_caption', '$file_caption'"
