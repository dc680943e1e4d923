#!/usr/bin/env bash
# "createpdf" as a process on a case whose form holds a formatted narrative longer than its
# rich-text item (made by rich_text_road's setup): the PDF's text has the heading and the first
# sentences without any RTF control word, the note "(continued on next page)" and not the last
# sentence; its fonts include the heading's bold face. The page is rendered into the shots folder.
#
# Usage: embrix_createpdf_narrative.sh <embrix> <rich_text_road> <build folder> <shots folder>
# Exit 77 (skip) when qpdf or the poppler tools are missing; under CI=true that fails.
set -euo pipefail
exe=$(realpath "${1:?embrix}")
road=${2:?rich_text_road}
build=$(realpath "${3:?build folder}")
shots=${4:?shots folder}
source "$(dirname "$0")/lib.sh"
need_tool qpdf pdftotext pdffonts pdftoppm

program="$root/program"
link_program_folder "$build" "$program"
case_file="$root/cases/Narrative.qtv"
"$road" setup "$program/Forms" "$case_file" long || fail "the fixture case was not written"
pdf="$root/narrative.pdf"
run "$root/home" env -u PYRELTA_PROGRAM_DIR TMPDIR="$root" "$exe" createpdf "$case_file" "$pdf"
((rc == 0)) || fail "createpdf exited $rc: $(cat "$root/home/stderr")"
grep -q "PDF creation completed successfully" "$log" || fail "createpdf logged no success"
qpdf --check "$pdf" >/dev/null || fail "qpdf refuses $pdf"
# The page as a picture, for review, before the checks.
mkdir -p "$shots"
pdftoppm -png -r 60 -f 1 -l 1 "$pdf" "$shots/createpdf-narrative"

text=$(pdftotext -layout "$pdf" -)
printf "%s\n" "$text" >"$root/text.txt"
for expected in "Statement of" "Sentence 1 of the narrative" \
  "(continued on next page)"; do
  grep -q -F "$expected" <<<"$text" || fail "the PDF's text lacks \"$expected\": $text"
done
! grep -q -F "Sentence 40 of" <<<"$text" || fail "the last sentence is printed in the box: $text"
! grep -q -E '\\[a-z]+|fonttbl|colortbl|rtf1' <<<"$text" || fail "control words in the text: $text"
fonts=$(pdffonts "$pdf")
grep -q -i "DejaVuSerif-Bold\|DejaVu-Serif-Bold\|Serif.*Bold" <<<"$fonts" ||
  fail "no bold serif face in the PDF: $fonts"
cp "$root/text.txt" "$shots/createpdf-narrative.txt"
echo "embrix: createpdf prints the narrative's first piece with its note and bold face; page in $shots"
