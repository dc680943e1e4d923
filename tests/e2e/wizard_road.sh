#!/usr/bin/env bash
# From the start-up to a saved case and back on a virtual X display, in a fresh per-user folder
# and a program folder whose Forms folder holds two fixture formsets:
#  1. first start: the formset selection, the case wizard's New Case page (formset step, forms
#     step with a preview) making a case of three forms, Save As from the backstage;
#  2. olefile lists the saved case;
#  3. second start: no formset selection, the wizard cancelled, the backstage's Open page lists
#     the case among its recent documents and a click reopens it with its three forms;
#  4. third start: the case reopened the same way, marked modified and saved from the Save As
#     page as "Road case.xml": UTF-16LE after its mark, read by xmllint, the case's path and
#     modified flag as they were.
# Pictures of the windows go to the shots folder.
# Usage: wizard_road.sh <wizard_road> <build folder> <shots folder> [python3]
# Skips (exit 77) when a tool is missing, fails instead under CI=true.
set -euo pipefail
exe=${1:?wizard_road}
build=$(realpath "${2:?build folder}")
shots=${3:?shots folder}
python=${4:-python3}
source "$(dirname "$0")/lib.sh"
need_tool Xvfb identify xmllint "$python"
need_olefile "$python"

rm -rf "$shots"
mkdir -p "$shots"
start_xvfb "$shots" 241 270 -dpi 96 -screen 0 1440x900x24
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -rf "$root"' EXIT
[[ -e /tmp/.X11-unix/X${display#:} ]] || fail "Xvfb did not start: $(cat "$shots/xvfb.log")"

# The program folder: the build tree's, with a Forms folder of its own.
program="$root/program"
mkdir -p "$program/Forms"
for entry in bin Locale System Img web opt.ini; do
  [[ -e "$build/$entry" ]] && ln -s "$build/$entry" "$program/$entry"
done
"$exe" setup "$program/Forms" || fail "the fixture formsets were not written"

home="$root/home"
mkdir -p "$home/runtime" "$root/cases"
chmod 700 "$home/runtime"
case_file="$root/cases/Road case.qtv"

# Runs one road ($1) in the per-user folder; sets out.
road() {
  local rc=0
  out=$(env -u WAYLAND_DISPLAY -u PYRELTA_EXIT_WHEN_SHOWN DISPLAY="$display" QT_QPA_PLATFORM=xcb \
    PYRELTA_PROGRAM_DIR="$program" HOME="$home" XDG_CONFIG_HOME="$home" \
    XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$home/runtime" \
    XDG_DOCUMENTS_DIR="$home/Documents" \
    timeout 120 "$exe" "$1" "$case_file" "$shots" </dev/null 2>"$root/$1.stderr") || rc=$?
  cp "$root/$1.stderr" "$shots/"
  ((rc == 0)) || fail "the $1 road exited $rc: $(tail -n 20 "$root/$1.stderr")"
}

# The log of the run that wrote it last.
last_log() {
  ls -t "$home/Pyrelta 8.0/logs"/*.log | head -n 1
}

road new
grep -qx "forms 3" <<<"$out" || fail "the new case has not three forms: $out"
grep -qxF "saved $case_file" <<<"$out" || fail "the case was not saved: $out"
grep -qxF "caption Road case.qtv - Pyrelta 8.0" <<<"$out" || fail "the caption: $out"
log=$(last_log)
in_order "Frame created (hex address): " "Main window shown"

"$python" - "$case_file" <<'EOF' || fail "olefile refuses $case_file"
import sys
import olefile

ole = olefile.OleFileIO(sys.argv[1], raise_defects=olefile.DEFECT_INCORRECT)
names = {"/".join(e) for e in ole.listdir(streams=True, storages=True)}
for name in sorted(names):
    print(f"  {name}")
for name in ("Contents", "EditHistory", "FormsetMaster/Contents"):
    if name not in names:
        sys.exit(f"no stream {name}")
EOF

road reopen
grep -qxF "reopened $case_file forms 3" <<<"$out" || fail "the case was not reopened: $out"

road savexml
xml_file="$root/cases/Road case.xml"
grep -qxF "xml saved: path $case_file modified 1" <<<"$out" || fail "the XML save: $out"
[[ "$(head -c 2 "$xml_file" | od -An -tx1 | tr -d ' ')" == fffe ]] || fail "no UTF-16LE mark"
xmllint --noout "$xml_file" || fail "xmllint refuses $xml_file"
[[ "$(xmllint --xpath 'name(/*)' "$xml_file")" == CASE ]] || fail "the root of $xml_file"
[[ "$(xmllint --xpath 'string(/CASE/Metadata/CaseName)' "$xml_file")" == "Road case.qtv" ]] ||
  fail "the case name in $xml_file"

expect_pictures "$shots" backstage-save-as-xml case-after-xml-save
expect_pictures "$shots" startup-formset-selection wizard-formset-step wizard-forms-step backstage-save-as \
  backstage-open
echo "the wizard road ran end to end; pictures in $shots"
