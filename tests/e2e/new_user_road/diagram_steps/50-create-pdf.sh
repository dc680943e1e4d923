# File, Print without a printer: the preview shows the page "Diagram Page" with the diagram drawn
# in its view; Create PDF writes a letter page on which the rectangle's outline is found inside
# the view, its sides in the saved rectangle's proportions, and the page is white around it, and
# after it the photo page of the attached photo: its one picture (pdfimages) under "Photographs".
need_tool pdftoppm convert pdfimages pdfinfo pdftotext
pdf_file="$world/Documents/Diagram.pdf"
wait_window ' - Pyrelta 8\.0$'
click_at 23 12    # File
click_at 29 302   # Print
wait_log "No printer installed; the page offers Create PDF"
# The preview waits for the rasterizer's picture of the diagram.
sleep 3
shot print-preview
click_at 279 75   # Create PDF
wait_window '^Export To PDF$'
focus_window
keys ctrl+a
type_file_name "$(basename "$pdf_file")"
keys Return
wait_gone '^Export To PDF$'
wait_log "PDF file written: " 30
for _ in $(seq 100); do [[ -s "$pdf_file" ]] && break; sleep 0.1; done
[[ -s "$pdf_file" ]] || failed "no PDF $pdf_file"
wait_window ' - Pyrelta 8\.0$'
shot pdf-written
pages=$(pdfinfo "$pdf_file" | sed -n 's/^Pages: *//p')
((pages == 2)) || failed "the PDF has $pages pages, not the diagram page and the photo page"
grep -q "Photographs" <<<"$(pdftotext -f 2 -l 2 "$pdf_file" -)" || failed "page 2 is no photo page"
images=$(pdfimages -f 2 -l 2 -list "$pdf_file" | tail -n +3 | wc -l)
((images == 1)) || failed "the photo page holds $images pictures: $(pdfimages -list "$pdf_file")"
pdftoppm -r 50 -f 2 -l 2 -singlefile "$pdf_file" "$root/photo-page" &&
  convert "$root/photo-page.ppm" "$dest/pdf-photo-page.png" 2>/dev/null
pdftoppm -r 50 -singlefile "$pdf_file" "$root/page" || failed "pdftoppm cannot read $pdf_file"
convert "$root/page.ppm" "$dest/pdf-page.png" 2>/dev/null
"$python" - "$root/page.ppm" "$rect_ratio" <<'PY' || failed "the PDF page does not show the rectangle"
import sys
data = open(sys.argv[1], "rb").read()
fields = data.split(maxsplit=4)
assert fields[0] == b"P6", fields[0]
width, height = int(fields[1]), int(fields[2])
assert (width, height) == (425, 550), (width, height)
pixels = fields[4]
def dark(x, y):
    i = (y * width + x) * 3
    return max(pixels[i:i + 3]) < 128
# The view lies within the page's half-inch margins (25 pixels); the sheet's own outline is on
# the page's edge, outside it.
inside = [(x, y) for y in range(25, 525) for x in range(25, 400) if dark(x, y)]
assert inside, "nothing drawn in the view"
left = min(x for x, _ in inside)
right = max(x for x, _ in inside)
top = min(y for _, y in inside)
bottom = max(y for _, y in inside)
w, h = right - left, bottom - top
assert w > 100 and h > 60, ("too small", left, top, right, bottom)
# An outline: its four sides dark, its inside white.
def share(points):
    points = list(points)
    return sum(1 for p in points if dark(*p)) / len(points)
for name, points in [("top", ((x, top) for x in range(left, right + 1))),
                     ("bottom", ((x, bottom) for x in range(left, right + 1))),
                     ("left", ((left, y) for y in range(top, bottom + 1))),
                     ("right", ((right, y) for y in range(top, bottom + 1)))]:
    assert share(points) > 0.9, (name, "side not drawn", left, top, right, bottom)
assert not any(dark(x, y) for y in range(top + 3, bottom - 2) for x in range(left + 3, right - 2)), \
    "drawn inside the rectangle"
ratio = float(sys.argv[2])
assert abs(w / h - ratio) < 0.05 * ratio, ("proportions", w, h, ratio)
print(f"rectangle at {left},{top} to {right},{bottom} on the page")
PY
