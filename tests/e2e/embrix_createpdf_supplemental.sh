#!/usr/bin/env bash
# "createpdf" as a process on a case of the shipped "Basic Diagram" formset with three photos, a
# PDF file and two custom lists attached (made by case_road's supplemental step): after the
# diagram page come the two "Evidence Log" pages with their lists' header names and items, the
# photo pages whose three pictures `pdfimages -list` finds, and the "Other Attachments" page
# naming the PDF.
# The pages are rendered into the screenshots folder.
#
# Usage: embrix_createpdf_supplemental.sh <embrix> <case_road> <screenshots folder>
# Exit 77 (skip) when qpdf, the poppler tools or gm are missing; under CI=true that fails.
set -euo pipefail
exe=$(realpath "${1:?embrix}")
road=${2:?case_road}
shots=${3:?screenshots folder}
source "$(dirname "$0")/lib.sh"
need_tool qpdf pdfinfo pdftotext pdfimages pdftoppm gm

build=$(cd "$(dirname "$exe")/.." && pwd)
"$road" "$root/road" setup || fail "case_road setup failed"
cp "$build/Forms/Basic Diagram.tvfs" "$root/road/Forms/"
mkdir -p "$root/files"
for colour in red green blue; do
  gm convert -size 320x240 "xc:$colour" "$root/files/photo-$colour.png" || fail "gm made no photo"
done
gm convert -size 200x100 xc:white "$root/files/Witness statement.pdf" || fail "gm made no PDF"
"$road" "$root/road" supplemental Evidence "$root/files/photo-red.png" \
  "$root/files/photo-green.png" "$root/files/photo-blue.png" \
  "$root/files/Witness statement.pdf" >/dev/null 2>"$root/road.err" ||
  fail "case_road supplemental: $(cat "$root/road.err")"

program=$root/program
link_program_folder "$build" "$program"
cp "$build/Forms/Basic Diagram.tvfs" "$program/Forms/"
home=$root/home
mkdir -p "$home/runtime"
chmod 700 "$home/runtime"
pdf=$root/evidence.pdf
run "$home" env PYRELTA_PROGRAM_DIR="$program" HOME="$home" XDG_RUNTIME_DIR="$home/runtime" \
  "$exe" createpdf "$root/road/cases/Evidence.qtv" "$pdf"
((rc == 0)) || fail "createpdf exited $rc: $(cat "$home/stderr"; grep -E "^\[(ERR|FTL)" "$log" || true)"
grep -q "PDF creation completed successfully" "$log" || fail "createpdf logged no success"
grep -q "Failed to compose supplemental print page" "$log" &&
  fail "a supplemental page failed: $(grep "supplemental" "$log")"
qpdf --check "$pdf" >/dev/null || fail "qpdf refuses $pdf"
page_text() { pdftotext -layout -f "$1" -l "$1" "$pdf" -; }
pages=$(pdfinfo "$pdf" | sed -n 's/^Pages: *//p')
# The diagram page, two evidence logs, the photo pages (three rows of nine lines take two) and
# the attachment index.
((pages == 6)) || {
  for ((p = 1; p <= pages; ++p)); do echo "== page $p"; page_text "$p" | head -12; done
  fail "not 6 pages but $pages"
}
for expected in "2:Evidence Log" "2:Firearms Log" "2:Pistol" "3:Narcotics Log" "3:Powder" \
  "4:Photographs" "6:Other Attachments" "6:Witness statement.pdf"; do
  grep -qF "${expected#*:}" <<<"$(page_text "${expected%%:*}")" ||
    fail "page ${expected%%:*} lacks ${expected#*:}: $(page_text "${expected%%:*}")"
done
images=$(pdfimages -f 4 -l 5 -list "$pdf" | tail -n +3 | wc -l)
((images == 3)) || fail "the photo pages hold $images pictures, not 3: $(pdfimages -list "$pdf")"
others=$(pdfimages -list "$pdf" | tail -n +3 | wc -l)
((others == 3)) || fail "pictures outside the photo pages: $(pdfimages -list "$pdf")"

rm -rf "$shots"
mkdir -p "$shots"
pdftoppm -png -r 40 "$pdf" "$shots/supplemental-page"
echo "createpdf added the evidence logs, a photo page of three pictures and the attachment index"
