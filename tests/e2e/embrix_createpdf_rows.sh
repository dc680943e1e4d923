#!/usr/bin/env bash
# "createpdf" as a process on a case whose form pours forty dynamic row occurrences onto the
# pages of a print host form (made by case_road's rows step, its formset in the program's Forms
# folder): four Letter pages, the last holding LINE-34 to LINE-40 only, and that short last
# page, rendered by pdftoppm, shows the host's page border ending below its last row as the
# reviewed golden tests/fixtures/print/row-border-4.png does (GraphicsMagick compares them).
# The pages are rendered into the screenshots folder.
#
# Usage: embrix_createpdf_rows.sh <embrix> <case_road> <screenshots folder>
# Exit 77 (skip) when qpdf, the poppler tools or gm are missing; under CI=true that fails.
set -euo pipefail
exe=$(realpath "${1:?embrix}")
road=${2:?case_road}
shots=${3:?screenshots folder}
source "$(dirname "$0")/lib.sh"
need_tool qpdf pdfinfo pdftotext pdftoppm gm
golden="$(cd "$(dirname "$0")/.." && pwd)/fixtures/print/row-border-4.png"

"$road" "$root/road" setup || fail "case_road setup failed"
"$road" "$root/road" rows Rows >/dev/null 2>"$root/road.err" ||
  fail "case_road rows: $(cat "$root/road.err")"

# The program folder of the build with the rows formset in its Forms folder.
build=$(cd "$(dirname "$exe")/.." && pwd)
program=$root/program
link_program_folder "$build" "$program"
cp "$root/road/Forms/Rows.tvfs" "$program/Forms/"

home=$root/home
mkdir -p "$home/runtime"
chmod 700 "$home/runtime"
pdf=$root/rows.pdf
run "$home" env PYRELTA_PROGRAM_DIR="$program" HOME="$home" XDG_RUNTIME_DIR="$home/runtime" \
  "$exe" createpdf "$root/road/cases/Rows.qtv" "$pdf"
((rc == 0)) || fail "createpdf exited $rc: $(cat "$home/stderr"; grep -E "^\[(ERR|FTL)" "$log" || true)"
grep -q "PDF creation completed successfully" "$log" || fail "createpdf logged no success"
grep -q "Failed to clone host form" "$log" && fail "the host form was not found: $(grep "host form" "$log")"
qpdf --check "$pdf" >/dev/null || fail "qpdf refuses $pdf"
info=$(pdfinfo "$pdf")
grep -q "^Pages: *4$" <<<"$info" || fail "not 4 pages: $info"
text=$(pdftotext -f 4 -l 4 "$pdf" -)
for line in LINE-34 LINE-40; do
  grep -q "$line" <<<"$text" || fail "page 4 lacks $line: $text"
done
grep -q "LINE-33" <<<"$text" && fail "page 4 holds LINE-33: $text"

rm -rf "$shots"
mkdir -p "$shots"
pdftoppm -png -r 30 -f 4 -l 4 -singlefile "$pdf" "$root/last"
pdftoppm -png -r 50 "$pdf" "$shots/rows-page"
# At most a few pixels differ by more than a shade (text rasterising varies slightly).
differing=$(gm compare -metric mae -highlight-color black -file "$root/diff.png" \
  "$root/last.png" "$golden" 2>&1 | sed -n 's/^ *Total: *\([0-9.]*\).*/\1/p')
[[ -n "$differing" ]] || fail "gm compare gave no figure"
awk -v d="$differing" 'BEGIN { exit !(d < 0.01) }' ||
  fail "page 4 differs from the golden (mean error $differing); see $shots/rows-page-4.png"
echo "createpdf poured forty rows onto four pages; the last page's border ends below LINE-40"
