#!/usr/bin/env bash
# A grid of 40 two-lane streets (20 along, 20 across: 400 junctions, stored without curb returns)
# through convertSingleDiagram of libplotvane.so (reading the block, the prepare pass building
# the curb returns, break lines and crossing areas, both conversion passes, the text handed back
# and written as UTF-8) against rsvg-convert rendering the result to a PNG 2,000 pixels wide, in
# one hyperfine run. Prints the ratio conversion / rendering of the means and of the medians.
# Usage: bench/junctions_vs_rsvg.sh <build folder> [street count]
set -euo pipefail
build=$(realpath "${1:?build folder}")
count=${2:-40}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../tests/e2e/lib.sh"
need_tool hyperfine rsvg-convert python3
tool=$build/bin/convert_diagram
[[ -x "$tool" ]] || fail "no $tool"
work=$root
"$tool" grid "$count" "$work/grid.block"
"$tool" convert "$work/grid.block" "$work/grid.svg"
hyperfine --warmup 2 --runs 10 --export-json "$work/runs.json" \
  --command-name convertSingleDiagram "$tool convert $work/grid.block $work/out.svg" \
  --command-name rsvg-convert "rsvg-convert -w 2000 -o $work/out.png $work/grid.svg"
python3 - "$work/runs.json" "$work/grid.svg" <<'PY'
import json, os, sys
results = {r["command"]: r for r in json.load(open(sys.argv[1]))["results"]}
convert, render = results["convertSingleDiagram"], results["rsvg-convert"]
print(f"SVG: {os.path.getsize(sys.argv[2]) / 1e6:.2f} MB, "
      f"{open(sys.argv[2], encoding='utf-8').read().count('isectFill')} crossing surfaces")
print(f"convertSingleDiagram {1000 * convert['mean']:.1f} ms, rsvg-convert "
      f"{1000 * render['mean']:.1f} ms: ratio of the means {convert['mean'] / render['mean']:.2f} "
      f"(of the medians {convert['median'] / render['median']:.2f})")
PY
