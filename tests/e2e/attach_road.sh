#!/usr/bin/env bash
# Files added to a case in the running program under Qt's offscreen platform, in a fresh
# per-user folder and a program folder whose Forms folder holds the fixture formset:
#  1. the fixture case (editor_road setup);
#  2. first start on the case: a photo, a picture and a text file are handed to the frame as
#     dropped files are, and the case is saved in place from the backstage;
#  3. olefile reads the saved case: one storage under "Attachments" for each file, classed by its
#     GUID, with the file's bytes in "Contents" and a thumbnail stream for the two pictures;
#  4. second start on the saved case: the three attachments in order, the pictures with their
#     100 x 100 thumbnails read back.
# Usage: attach_road.sh <attach_road> <editor_road> <build folder> [python3]
# Skips (exit 77) when a tool is missing, fails instead under CI=true.
set -euo pipefail
exe=${1:?attach_road}
editor_road=${2:?editor_road}
build=$(realpath "${3:?build folder}")
python=${4:-/usr/bin/python3}
source "$(dirname "$0")/lib.sh"
need_tool gm "$python"
need_olefile "$python"
trap 'rm -rf "$root"' EXIT

# The program folder: the build tree's, with a Forms folder of its own.
program="$root/program"
mkdir -p "$program/Forms"
for entry in bin Locale Img web opt.ini System; do
  [[ -e "$build/$entry" ]] && ln -sfn "$build/$entry" "$program/$entry"
done

case_file="$root/cases/Attach case.qtv"
"$editor_road" setup "$program/Forms" "$case_file" || fail "the fixture case was not written"
[[ -s "$case_file" ]] || fail "no fixture case at $case_file"

# The files: a landscape photo, a portrait picture and a text file.
files="$root/files"
mkdir -p "$files"
gm convert -size 640x480 gradient:navy-orange -quality 85 "$files/IMG_0001.jpg" ||
  fail "gm cannot write the photo"
gm convert -size 120x300 plasma:fractal "$files/Portrait.png" || fail "gm cannot write the picture"
printf 'Witness notes\nSecond line\n' >"$files/notes.txt"

home="$root/home"
mkdir -p "$home/runtime"
chmod 700 "$home/runtime"

# Runs one road ($1 and its arguments) in the per-user folder; sets out.
road() {
  local rc=0 name=$1
  out=$(env -u WAYLAND_DISPLAY -u PYRELTA_EXIT_WHEN_SHOWN QT_QPA_PLATFORM=offscreen \
    PYRELTA_PROGRAM_DIR="$program" HOME="$home" XDG_CONFIG_HOME="$home" \
    XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$home/runtime" \
    XDG_DOCUMENTS_DIR="$home/Documents" \
    timeout 90 "$exe" "$@" </dev/null 2>"$root/$name.stderr") || rc=$?
  ((rc == 0)) || fail "the $name road exited $rc: $(tail -n 20 "$root/$name.stderr")"
}

road attach "$case_file" "$files/IMG_0001.jpg" "$files/Portrait.png" "$files/notes.txt"
guids=()
for file in IMG_0001.jpg Portrait.png notes.txt; do
  line=$(grep -E "^attached [0-9A-F-]{36} $files/$file\$" <<<"$out") ||
    fail "$file was not attached: $out"
  guids+=("$(cut -d' ' -f2 <<<"$line")")
done
grep -qx "navigator refreshed 3" <<<"$out" || fail "the navigator was not refreshed per file: $out"
grep -qxF "saved $case_file" <<<"$out" || fail "the case was not saved: $out"

"$python" - "$case_file" "$files" "${guids[@]}" <<'PY' || fail "the saved case's attachments"
import sys
import uuid

import olefile

path, files, guids = sys.argv[1], sys.argv[2], sys.argv[3:]
names = {"IMG_0001.jpg": "IMG_0001.jpg", "Portrait.png": "Portrait.png", "notes.txt": "notes.txt"}
ole = olefile.OleFileIO(path)
storages = {}
for entry in ole.listdir(streams=False, storages=True):
    if len(entry) == 2 and entry[0] == "Attachments":
        clsid = ole.getclsid("/".join(entry)).upper()
        storages[clsid] = entry[1]
for guid, file in zip(guids, names):
    name = storages.get(uuid.UUID(guid).__str__().upper())
    if name is None:
        sys.exit(f"no storage classed {guid} for {file}: {storages}")
    if name != file:
        sys.exit(f"{file} is stored as {name}")
    streams = {e[2] for e in ole.listdir() if len(e) == 3 and e[:2] == ["Attachments", name]}
    contents = ole.openstream(["Attachments", name, "Contents"]).read()
    if contents != open(f"{files}/{file}", "rb").read():
        sys.exit(f"{name}/Contents differs from {file}")
    picture = not file.endswith(".txt")
    if picture and "Thumbnail" not in streams:
        sys.exit(f"{name} has no thumbnail: {sorted(streams)}")
    print(name, sorted(streams))
PY

road reopen "$case_file"
expected=(
  "attachment ${guids[0]} kind 10 name IMG_0001.jpg thumbnail 100x100"
  "attachment ${guids[1]} kind 10 name Portrait.png thumbnail 100x100"
  "attachment ${guids[2]} kind 11 name notes.txt thumbnail none"
)
got=$(grep '^attachment ' <<<"$out" || true)
[[ "$got" == "$(printf '%s\n' "${expected[@]}")" ]] ||
  fail "the reopened attachments: $got; expected $(printf '%s; ' "${expected[@]}")"
echo "three files attached, saved and reopened with their thumbnails"
