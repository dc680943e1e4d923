#!/usr/bin/env bash
# A diagram written by convert_diagram through convertSingleDiagram of libplotvane.so (the whole
# export: reading the block, both conversion passes, the unit post-pass, the text handed back and
# written as UTF-8) against rsvg-convert rendering the result to a PNG 2,000 pixels wide, in one
# hyperfine run. Prints the ratio conversion / rendering of the means and of the medians.
# The diagrams: "write", many shapes (5,000 unless a count is given); "streets", curved four-lane
# streets with names (200 unless a count is given); "grid", two-lane streets crossing one another
# without curb returns, so that the conversion builds them (40 streets, 400 junctions, unless a
# count is given).
# Usage: bench/convert_vs_rsvg.sh <build folder> [write|streets|grid] [count]
set -euo pipefail
build=$(realpath "${1:?build folder}")
diagram=${2:-write}
case "$diagram" in
  write) count=${3:-5000} ;;
  streets) count=${3:-200} ;;
  grid) count=${3:-40} ;;
  *) echo "usage: $0 <build folder> [write|streets|grid] [count]" >&2; exit 2 ;;
esac
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../tests/e2e/lib.sh"
need_tool hyperfine rsvg-convert python3
tool=$build/bin/convert_diagram
[[ -x "$tool" ]] || fail "no $tool"
work=$root
"$tool" "$diagram" "$count" "$work/diagram.block"
"$tool" convert "$work/diagram.block" "$work/diagram.svg"
hyperfine --warmup 2 --runs 15 --export-json "$work/runs.json" \
  --command-name convertSingleDiagram "$tool convert $work/diagram.block $work/out.svg" \
  --command-name rsvg-convert "rsvg-convert -w 2000 -o $work/out.png $work/diagram.svg"
python3 - "$work/runs.json" "$work/diagram.svg" <<'PY'
import json, os, sys
results = {r["command"]: r for r in json.load(open(sys.argv[1]))["results"]}
convert, render = results["convertSingleDiagram"], results["rsvg-convert"]
print(f"SVG: {os.path.getsize(sys.argv[2]) / 1e6:.2f} MB")
print(f"convertSingleDiagram {1000 * convert['mean']:.1f} ms, rsvg-convert "
      f"{1000 * render['mean']:.1f} ms: ratio of the means {convert['mean'] / render['mean']:.2f} "
      f"(of the medians {convert['median'] / render['median']:.2f})")
PY
