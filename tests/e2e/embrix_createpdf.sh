#!/usr/bin/env bash
# "createpdf" to a PDF file as a process, on a case of three form pages with figure shapes (made
# by case_road's forms step): word and option style write a file that qpdf checks, of three
# Letter pages (A4 turned for a case whose set-up names paper 9 in landscape), each page with its
# texts and one outline entry with its caption. A target that may not be replaced, one that is no
# regular file and a case that cannot be read fail with 1704 and leave what was there; a diagram scene is left out and named (1711) and a
# missing case is refused by the command line (1701). The pages are rendered into the
# screenshots folder.
#
# Usage: embrix_createpdf.sh <embrix> <case_road> <screenshots folder>
# Exit 77 (skip) when xmllint, qpdf or the poppler tools are missing; under CI=true that fails.
set -euo pipefail
exe=$(realpath "${1:?embrix}")
road=${2:?case_road}
shots=${3:?screenshots folder}
source "$(dirname "$0")/lib.sh"
need_tool xmllint qpdf pdfinfo pdftotext pdftoppm
action_abort="One or more errors occurred during command line processing - Aborting!"

# Runs that must not write as root (which ignores permissions) run as nobody, where nobody can
# reach the program; otherwise as root, and the permission cases are left out.
as_user=()
permissions=1
if (($(id -u) == 0)); then
  need_tool setpriv
  nobody=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  if "${nobody[@]}" test -x "$exe"; then
    as_user=("${nobody[@]}")
    chmod 755 "$root"
  else
    echo "note: $exe is not reachable by an unprivileged user; permission cases left out"
    permissions=0
  fi
fi

embrix() {
  local home=$1; shift
  mkdir -p "$home" "$home/tmp" "$home/runtime"
  chmod 777 "$home" "$home/tmp"
  # Temporary files and the runtime folder of the user the program runs as, as a user has them.
  chmod 700 "$home/runtime"
  ((${#as_user[@]})) && chown 65534:65534 "$home/runtime"
  run "$home" env -u PYRELTA_PROGRAM_DIR TMPDIR="$home/tmp" XDG_RUNTIME_DIR="$home/runtime" \
    "${as_user[@]}" "$exe" "$@"
  if ((rc != 0)) && [[ -f "$home/Pyrelta 8.0/logs/CmdException.xml" ]]; then
    echo "exit $rc; the command exception log:" >&2
    cat "$home/Pyrelta 8.0/logs/CmdException.xml" >&2
    grep -E "^\[(ERR|FTL)" "$log" >&2 || true
  fi
}

"$road" "$root/road" setup || fail "case_road setup failed"
"$road" "$root/road" forms Letter >/dev/null 2>"$root/road.err" ||
  fail "case_road forms: $(cat "$root/road.err")"
"$road" "$root/road" forms A4 "Office|2|9|7||||" >/dev/null 2>"$root/road.err" ||
  fail "case_road forms A4: $(cat "$root/road.err")"
chmod -R a+rX "$root/road"
cases=$root/road/cases

# The file is a PDF of three pages of the size, each with its texts and its outline entry.
check_pdf() {
  local pdf=$1 size=$2 info json page
  qpdf --check "$pdf" >/dev/null || fail "qpdf refuses $pdf"
  info=$(pdfinfo "$pdf")
  grep -q "^Pages: *3$" <<<"$info" || fail "$pdf has not 3 pages: $info"
  for page in 1 2 3; do
    info=$(pdfinfo -f "$page" -l "$page" "$pdf")
    grep -q "^Page *$page size: *$size pts" <<<"$info" || fail "$pdf page $page is not $size: $info"
    text=$(pdftotext -f "$page" -l "$page" "$pdf" -)
    grep -q "Page $page heading" <<<"$text" || fail "$pdf page $page lacks its heading: $text"
    grep -q "Finding $page" <<<"$text" || fail "$pdf page $page lacks its finding: $text"
  done
  json=$(qpdf --json --json-key=outlines "$pdf")
  titles=$(grep -o '"title": "[^"]*"' <<<"$json" | tr '\n' '|')
  [[ "$titles" == '"title": "Scene 1"|"title": "Scene 2"|"title": "Scene 3"|' ]] ||
    fail "$pdf outline titles are: $titles"
}

# Columns: name, case, page size, arguments split at ^ ({in} and {out} filled in).
runs=(
  'word|Letter|612 x 792|createpdf^{in}^{out}'
  'option|Letter|612 x 792|--action^createpdf^--dravelinFilepathIn^{in}^--pdfFilepathOut^{out}'
  'a4-landscape|A4|841 x 595|createpdf^{in}^{out}'
  'capital-extension|Letter|612 x 792|createpdf^{in}^{out}.PDF'
)
mkdir -p "$root/out"
chmod 777 "$root/out"
for entry in "${runs[@]}"; do
  IFS='|' read -r name case size line <<<"$entry"
  in=$cases/$case.qtv out=$root/out/$name
  line=${line//\{in\}/$in}
  line=${line//\{out\}/$out}
  IFS='^' read -r -a args <<<"$line"
  target=${args[-1]}
  [[ "$target" == *.PDF ]] || { target=$out.pdf; args[-1]=$target; }
  embrix "$root/$name" "${args[@]}"
  ((rc == 0)) || fail "$name exited $rc: $(cat "$root/$name/stderr")"
  grep -q "PDF creation completed successfully" "$log" || fail "$name logged no success"
  check_pdf "$target" "$size"
  [[ "$(ls -A "$root/out" | grep -c '\.tmp-')" == 0 ]] || fail "$name left a temporary file"
done

# A target in a folder that may not be written: 1704, the permission text, the old file stays.
if ((permissions)); then
  mkdir -p "$root/locked"
  echo "old bytes" >"$root/locked/old.pdf"
  chmod 555 "$root/locked"
  embrix "$root/unwritable" createpdf "$cases/Letter.qtv" "$root/locked/old.pdf"
  ((rc == 1702 % 256)) || fail "unwritable target exited $rc"
  denied="Failure occurred exporting dravelin to PDF file ($root/locked/old.pdf) error is: Unable to open file $root/locked/old.pdf due to permission settings."
  exception_log "$root/unwritable" 1704 "$denied" "$action_abort"
  [[ "$(cat "$root/locked/old.pdf")" == "old bytes" ]] || fail "the old file changed"
  [[ "$(ls -A "$root/locked")" == old.pdf ]] || fail "the locked folder holds: $(ls -A "$root/locked")"
fi

# A target that is a FIFO or a device (made here, where root may; writable by the user): 1704 with the path and "is not
# a regular file"; the node stays what it was.
mkfifo "$root/out/fifo.pdf"
nodes=(fifo)
mknod "$root/out/device.pdf" c 1 3 2>/dev/null && nodes+=(device)
chmod 666 "$root/out/fifo.pdf" "$root/out/device.pdf" 2>/dev/null || true
for node in "${nodes[@]}"; do
  kind=$(stat -c %F "$root/out/$node.pdf")
  embrix "$root/$node" createpdf "$cases/Letter.qtv" "$root/out/$node.pdf"
  ((rc == 1702 % 256)) || fail "a $node target exited $rc"
  exception_log "$root/$node" 1704 \
    "Failure occurred exporting dravelin to PDF file ($root/out/$node.pdf) error is: $root/out/$node.pdf is not a regular file." \
    "$action_abort"
  [[ "$(stat -c %F "$root/out/$node.pdf")" == "$kind" ]] || fail "the $node target was replaced"
  rm -f "$root/out/$node.pdf"
done

# A case that cannot be read: 1704, no file.
if ((permissions)); then
  cp "$cases/Letter.qtv" "$root/unreadable.qtv"
  chmod 000 "$root/unreadable.qtv"
  embrix "$root/unreadable" createpdf "$root/unreadable.qtv" "$root/out/unreadable.pdf"
  ((rc == 1702 % 256)) || fail "unreadable case exited $rc"
  grep -q "Failed to load document for PDF creation: $root/unreadable.qtv" \
    "$root/unreadable/Pyrelta 8.0/logs/CmdException.xml" || fail "unreadable case: no message"
  [[ ! -e "$root/out/unreadable.pdf" ]] || fail "an unreadable case wrote a PDF"
fi

# A case made from an SVG template by the program's own batch action: its form page "Diagram
# Page" prints the diagram in its view; the diagram scene's own page is left out and named in the
# log with the exit code 1711, and the PDF is written.
cat >"$root/diagram.svg" <<'SVG'
<svg xmlns="http://www.w3.org/2000/svg" diagramVersion="1"><metadata><template name="T"/></metadata><g><g data-dojo-attach-point="viewport"><text>Scene sketch</text></g></g></svg>
SVG
chmod a+r "$root/diagram.svg"
embrix "$root/diagram-case" savetemplateasdravelin "$root/diagram.svg" "$root/out/diagram.qtv"
((rc == 0)) || fail "savetemplateasdravelin exited $rc: $(cat "$root/diagram-case/stderr")"
embrix "$root/diagram" createpdf "$root/out/diagram.qtv" "$root/out/diagram.pdf"
((rc == 1711 % 256)) || fail "a case of a diagram page exited $rc"
grep -q -F "The diagram scene 'Diagram' cannot be printed yet" "$log" ||
  fail "the left-out diagram scene is not named in the log"
qpdf --check "$root/out/diagram.pdf" >/dev/null || fail "qpdf refuses the diagram page's PDF"

# A case file that does not exist: the command line is refused (1701), no file.
embrix "$root/missing" createpdf "$root/no-such-case.qtv" "$root/out/missing.pdf"
((rc == 1701 % 256)) || fail "a missing case exited $rc"
[[ ! -e "$root/out/missing.pdf" ]] || fail "a missing case wrote a PDF"

# The pages as pictures, for review.
mkdir -p "$shots"
pdftoppm -png -r 60 "$root/out/word.pdf" "$shots/createpdf-letter"
pdftoppm -png -r 60 -f 1 -l 1 "$root/out/a4-landscape.pdf" "$shots/createpdf-a4-landscape"
echo "embrix: createpdf writes checked PDF files, fails with 1704 where it may not and names the diagram scene it leaves out with 1711; pages in $shots"
