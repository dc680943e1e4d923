#!/usr/bin/env bash
# "createpdf" of a case whose letter form page shows a diagram through a diagram view (written
# by diagram_case's markers step), as a process with the program's own rasterizer pool: the PDF
# passes qpdf's check; its page, rendered by pdftoppm, shows the diagram's two blue attachment
# markers where the view puts them and nothing outside the view; qpdf lists exactly two link
# annotations, to the named destinations "photo-1" and "photo-2" (which this PDF does not
# define), each over its marker.
#
# Usage: embrix_createpdf_diagram.sh <embrix> <diagram_case> <python3>
# Exit 77 (skip) when qpdf or pdftoppm is missing; under CI=true that fails.
set -euo pipefail
exe=$(realpath "${1:?embrix}")
probe=${2:?diagram_case}
python=${3:?python3}
source "$(dirname "$0")/lib.sh"
need_tool qpdf pdftoppm

build=$(cd "$(dirname "$exe")/.." && pwd)
mkdir -p "$root/probe/Forms"
cp "$build/Forms/"* "$root/probe/Forms/"
case_file=$root/Markers.qtv
"$probe" "$root/probe" markers "$case_file" || fail "the fixture case was not written"

pdf=$root/markers.pdf
run "$root/home" env -u PYRELTA_PROGRAM_DIR "$exe" createpdf "$case_file" "$pdf"
# The diagram scene's own page is not printed yet: the run names it and gives it its code.
((rc == 0 || rc == 1711 % 256)) || fail "createpdf exited $rc: $(cat "$root/home/stderr")"
grep -q "PDF creation completed successfully" "$log" || fail "createpdf logged no success"
! grep -q "fiDrView::" "$log" || fail "the diagram view logged: $(grep "fiDrView::" "$log")"
qpdf --check "$pdf" >/dev/null || fail "qpdf refuses $pdf"

# The links: destination names and rectangles (points, y up from the page's bottom).
links=$(qpdf --json "$pdf" | "$python" -c '
import json, sys
objects = json.load(sys.stdin)["qpdf"][1]
for key, entry in sorted(objects.items()):
    value = entry.get("value") if isinstance(entry, dict) else None
    if isinstance(value, dict) and value.get("/Subtype") == "/Link":
        print(value.get("/Dest"), *value["/Rect"])
')
# The view is 6 x 4 inches from 1.25 inches in and 2 down on the 8.5 x 11 page; the diagram's
# 6 x 4 units fill it, one unit an inch: marker 1 covers x 1 to 2 and y 1 to 2 up from the
# diagram's bottom, marker 2 x 4 to 5 and y 2 to 3.
"$python" - "$links" <<'PY' || fail "the links are not over the markers: $links"
import sys
links = [line.split() for line in sys.argv[1].splitlines()]
expected = {"u:photo-1": (162, 432, 234, 504), "u:photo-2": (378, 504, 450, 576)}
assert len(links) == 2, links
for name, *rect in links:
    want = expected.pop(name)
    assert all(abs(float(got) - w) <= 3 for got, w in zip(rect, want)), (name, rect, want)
PY

# The page at 50 pixels an inch: blue at each marker's middle, white around them inside the
# view, and nothing drawn between the view and the page's frame.
pdftoppm -r 50 -singlefile "$pdf" "$root/page" || fail "pdftoppm failed"
"$python" - "$root/page.ppm" <<'PY' || fail "the page does not show the diagram in place"
import sys
data = open(sys.argv[1], "rb").read()
fields = data.split(maxsplit=4)
assert fields[0] == b"P6", fields[0]
width, height = int(fields[1]), int(fields[2])
pixels = fields[4]
def at(x, y):
    i = (y * width + x) * 3
    return tuple(pixels[i:i + 3])
def blue(p):
    return p[2] > 200 and p[0] < 80 and p[1] < 80
def white(p):
    return min(p) > 235
assert (width, height) == (425, 550), (width, height)
# The view: x 62.5 to 362.5, y 100 to 300; marker 1 about (137, 225), marker 2 about (287, 175).
for x, y in [(125, 237), (150, 212), (275, 187), (300, 162)]:
    assert blue(at(x, y)), ("no marker at", x, y, at(x, y))
for x, y in [(80, 120), (340, 280), (212, 200), (137, 150)]:
    assert white(at(x, y)), ("not white inside the view at", x, y, at(x, y))
outside = [(x, y) for y in range(20, 540, 5) for x in range(20, 415, 5)
           if not (55 <= x <= 370 and 92 <= y <= 308) and not white(at(x, y))]
assert not outside, ("drawn outside the view", outside[:5])
PY
echo "embrix: createpdf draws the diagram view's diagram in place with links over its two markers"
