#!/usr/bin/env bash
# Start-up of the main frame under a virtual X display, measured from outside with hyperfine:
#  - bare_frame: a plain Qt main window with 252 SVG-icon tool buttons, ended once painted;
#  - frame_start: the program's main frame of a new in-memory case, ended once painted;
#  - embrix to its first shown frame (PYRELTA_EXIT_WHEN_SHOWN=1): the whole start-up sequence,
#    its 1500 ms splash screen included.
# Prints the ratios of the mean (and median) times frame_start / bare_frame and
# embrix / bare_frame.
# Usage: bench/frame_start.sh <build folder> [folder of .svg icons]
set -euo pipefail
build=$(realpath "${1:?build folder}")
here=$(cd "$(dirname "$0")" && pwd)
icons=${2:-$here/../resources/en-US/icons}
source "$here/../tests/e2e/lib.sh"
need_tool Xvfb hyperfine python3
for program in bare_frame frame_start embrix; do
  [[ -x "$build/bin/$program" ]] || fail "no $build/bin/$program"
done

start_xvfb "$root" 181 210 -dpi 96 -screen 0 1440x900x24
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -rf "$root"' EXIT
[[ -e /tmp/.X11-unix/X${display#:} ]] || fail "Xvfb did not start: $(cat "$root/xvfb.log")"

home=$root/home
mkdir -p "$home/runtime"
chmod 700 "$home/runtime"
# Every run in the same fresh per-user folders, on the display, with the build tree as the
# program folder.
on_display="env -u WAYLAND_DISPLAY -u PYRELTA_PROGRAM_DIR -u PYRELTA_EXIT_WHEN_SHOWN \
DISPLAY=$display QT_QPA_PLATFORM=xcb HOME=$home XDG_CONFIG_HOME=$home XDG_DATA_HOME=$home/data \
XDG_CACHE_HOME=$home/cache XDG_RUNTIME_DIR=$home/runtime"

hyperfine --warmup 2 --runs 15 --export-json "$root/frame.json" \
  --command-name bare_frame "$on_display $build/bin/bare_frame $icons" \
  --command-name frame_start "$on_display $build/bin/frame_start" \
  --command-name "embrix to shown frame" "$on_display PYRELTA_EXIT_WHEN_SHOWN=1 $build/bin/embrix"

python3 - "$root/frame.json" <<'PY'
import json, sys
results = {r["command"]: r for r in json.load(open(sys.argv[1]))["results"]}
bare = results["bare_frame"]["mean"]
for name in ("frame_start", "embrix to shown frame"):
    mean = results[name]["mean"]
    median = results[name]["median"] / results["bare_frame"]["median"]
    print(f"{name}: {1000 * mean:.1f} ms, bare_frame {1000 * bare:.1f} ms, "
          f"ratio of the means {mean / bare:.2f} (of the medians {median:.2f})")
PY
