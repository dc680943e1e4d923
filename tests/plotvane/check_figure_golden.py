#!/usr/bin/env python3
"""Checks the reviewed figure goldens of the SVG writers.

  check_figure_golden.py <golden dir> <scratch dir>

- figure_layer.svg and figure_paths.svg parse (xml.etree; xmllint runs in the C++ test);
- every "d" of them and of the road markings' and the streets' conversions
  (convert_markings.svg, convert_streets.svg) and the junctions' (convert_junctions.svg,
  convert_surfaces.svg) parses with svg.path and holds only finite
  numbers;
- each path of figure_paths.svg ends where figure_path_ends.tsv says the model's figure ends
  (one "x<TAB>y" line per "d" in document order, "-" to skip one);
- figure_layer.svg, inside a plain "svg" element, renders with rsvg-convert to a PNG that
  matches figure_layer.png within a small tolerance (ImageMagick compare, RMSE).

With PYR_WRITE_GOLDEN set the rendered PNG replaces figure_layer.png. A missing tool or module
skips (exit 77), except under CI=true, where it fails.
"""

import math
import os
import re
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ET

from golden_image import check_against_reviewed

SKIP = 77
# Mean root-square difference of the channels, normalised to 0..1.
NUMBER = re.compile(r"[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?|[A-Za-z]+")


def missing(what):
    if os.environ.get("CI") == "true":
        print(f"{what} is missing (required when CI=true)")
        sys.exit(1)
    print(f"skipped: {what} is missing")
    sys.exit(SKIP)


try:
    from svg.path import parse_path
except ImportError:
    parse_path = None


def path_data(tree):
    return [e.get("d") for e in tree.iter() if e.get("d") is not None]


def check_numbers(d):
    for token in NUMBER.findall(d):
        if token.isalpha():
            if token.lower() in ("inf", "nan", "infinity"):
                return f"non-finite token {token!r}"
            continue
        if not math.isfinite(float(token)):
            return f"non-finite number {token!r}"
    return None


def check_paths(name, tree, ends):
    failures = []
    for index, d in enumerate(path_data(tree)):
        problem = check_numbers(d)
        if problem:
            failures.append(f"{name} path {index}: {problem}: {d}")
            continue
        try:
            path = parse_path(d)
        except Exception as error:  # svg.path raises several kinds
            failures.append(f"{name} path {index}: does not parse ({error}): {d}")
            continue
        if len(path) == 0:
            failures.append(f"{name} path {index}: no segments: {d}")
            continue
        if ends is None:
            continue
        if index >= len(ends):
            failures.append(f"{name} path {index}: no expected end")
            continue
        if ends[index] is None:
            continue
        end = path[-1].end
        x, y = ends[index]
        if abs(end.real - x) > 0.5 or abs(end.imag - y) > 0.5:
            failures.append(f"{name} path {index}: ends at ({end.real:g}, {end.imag:g}), "
                            f"the figure at ({x}, {y}): {d}")
    if ends is not None and len(ends) != len(path_data(tree)):
        failures.append(f"{name}: {len(path_data(tree))} paths, {len(ends)} expected ends")
    return failures


def read_ends(path):
    ends = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if not line:
                continue
            if line == "-":
                ends.append(None)
            else:
                x, y = line.split("\t")
                ends.append((float(x), float(y)))
    return ends


def render(golden, scratch):
    rsvg = shutil.which("rsvg-convert")
    compare = shutil.which("compare")
    if not rsvg:
        missing("rsvg-convert")
    if not compare:
        missing("compare (ImageMagick)")
    with open(os.path.join(golden, "figure_layer.svg"), encoding="utf-8") as f:
        fragment = f.read()
    page = os.path.join(scratch, "figure_layer_page.svg")
    png = os.path.join(scratch, "figure_layer.png")
    # Model units, y up: the page flips the layer as the drawing's root group does.
    with open(page, "w", encoding="utf-8") as f:
        f.write('<svg xmlns="http://www.w3.org/2000/svg" width="960" height="600" '
                'viewBox="-600 -4200 9600 6000"><rect x="-600" y="-4200" width="9600" '
                'height="6000" fill="white"/><g font-family="Arial" '
                'transform="scale(1,-1)">' + fragment + "</g></svg>")
    run = subprocess.run([rsvg, "-b", "white", "-o", png, page], capture_output=True, text=True)
    if run.returncode != 0:
        return [f"rsvg-convert failed: {run.stderr.strip()}"]
    return check_against_reviewed(compare, png, os.path.join(golden, "figure_layer.png"),
                                  os.path.join(scratch, "figure_layer_diff.png"),
                                  "figure_layer.svg")


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    golden, scratch = sys.argv[1], sys.argv[2]
    os.makedirs(scratch, exist_ok=True)
    if parse_path is None:
        missing("python3-svg.path")
    failures = []
    layer = ET.fromstring(open(os.path.join(golden, "figure_layer.svg"), encoding="utf-8").read())
    failures += check_paths("figure_layer.svg", layer, None)
    paths = ET.fromstring(open(os.path.join(golden, "figure_paths.svg"), encoding="utf-8").read())
    failures += check_paths("figure_paths.svg", paths,
                            read_ends(os.path.join(golden, "figure_path_ends.tsv")))
    for name in ("convert_markings.svg", "convert_streets.svg", "convert_junctions.svg",
                 "convert_surfaces.svg"):
        converted = ET.fromstring(open(os.path.join(golden, name), encoding="utf-8").read())
        failures += check_paths(name, converted, None)
    failures += render(golden, scratch)
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
