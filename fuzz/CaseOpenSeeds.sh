#!/usr/bin/env bash
# Writes the seeds of CaseOpenFuzz into fuzz/corpus/CaseOpenFuzz with the program's own writers:
# the case of the case road (figure shapes, an attachment, its formset master, an edit history of
# a first save and a reopened save), the fixture formset it was made from, and the program's
# shipped formsets.
#   fuzz/CaseOpenSeeds.sh <build folder>
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:?build folder}" && pwd)
out=$root/fuzz/corpus/CaseOpenFuzz
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export HOME=$scratch/home
"$build/bin/case_road" "$scratch/road" setup
"$build/bin/case_road" "$scratch/road" new >/dev/null
cp "$scratch/road/cases/Road.qtv" "$scratch/first.qtv"
"$build/bin/case_road" "$scratch/road" reopen >/dev/null
mkdir -p "$out"
cp "$scratch/first.qtv" "$out/road-first-save.qtv"
cp "$scratch/road/cases/Road.qtv" "$out/road-reopened.qtv"
cp "$scratch/road/Forms/Road.tvfs" "$out/road-formset.tvfs"
cp "$build/Forms/Basic Diagram.tvfs" "$out/basic-diagram.tvfs"
cp "$build/Forms/Scene Report.tvfs" "$out/scene-report.tvfs"
