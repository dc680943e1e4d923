#!/usr/bin/env bash
# The case main road end to end, one process a step (tests/e2e/CaseRoad.cpp): a new case from a
# fixture formset gets figure shapes and an attachment and is first saved, reopened and saved in
# place, then saved under a new name. After every step olefile reads the case files whole and
# lists them: 4096-byte sectors, the streams and storages a case has, attachments byte for byte,
# the edit history's records by their codes; and no pending file is left behind.
#
# Usage: case_road.sh <case_road> [python3]
# Exit 77 (skip) when python3's olefile is missing; under CI=true that fails instead.
set -euo pipefail
exe=${1:?case_road}
python=${2:-python3}
source "$(dirname "$0")/lib.sh"
need_tool "$python"
need_olefile "$python"

folder="$root/road"
cases="$folder/cases"

step() {
  "$exe" "$folder" "$@" 2>"$root/stderr" || fail "step $* failed: $(cat "$root/stderr")"
  # Closing lets go of the pending file.
  local left
  left=$(find "$folder/data" -type f 2>/dev/null || true)
  [[ -z "$left" ]] || fail "step $* left: $left"
}

# check <case file> <history codes, comma-separated> <attachment generation:index ...>
check() {
  PYTHONPATH="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)" "$python" - "$@" <<'EOF' || fail "$1 is not the case it should be"
import datetime
import struct
import sys

import olefile

path, codes = sys.argv[1], [int(c) for c in sys.argv[2].split(",")]
attachments = [tuple(int(n) for n in a.split(":")) for a in sys.argv[3:]]


def body(g, i):
    size = 20000 + (g * 7919 + i * 104729) % 60000
    ring = bytes((g * 31 + 7 * i + k) & 0xFF for k in range(256))
    return struct.pack("<QI", g, i) + (ring * (size // 256 + 1))[:size]


from case_streams import archive_string


try:
    ole = olefile.OleFileIO(path, raise_defects=olefile.DEFECT_INCORRECT)
    if ole.sectorsize != 4096:
        raise ValueError(f"sector size {ole.sectorsize}")
    print(f"{path}:")
    entries = {"/".join(e): e for e in ole.listdir(streams=True, storages=True)}
    streams = {name: ole.openstream(e).read() for name, e in entries.items()
               if ole.get_type(e) == olefile.STGTY_STREAM}
    for name in sorted(entries):
        kind = "storage" if name not in streams else f"{len(streams[name])} bytes"
        print(f"  {name}: {kind}")
    for name in ("Contents", "EditHistory", "FormsetMaster/Contents", "Attachments/.Directory"):
        if not streams.get(name):
            raise ValueError(f"no stream {name}, or an empty one")

    history = streams["EditHistory"]
    count = struct.unpack_from("<Q", history)[0]
    at, found = 8, []
    for _ in range(count):
        found.append(struct.unpack_from("<i", history, at)[0])
        time, at = archive_string(history, at + 4)
        datetime.datetime.strptime(time.replace("T", " "), "%Y-%m-%d %H:%M:%S")
        for _ in range(3):
            _, at = archive_string(history, at)
    if at != len(history):
        raise ValueError(f"EditHistory has {len(history) - at} bytes after its records")
    if found != codes:
        raise ValueError(f"history codes {found}, not {codes}")

    stored = sorted(e.split("/")[1] for e in entries
                    if e.startswith("Attachments/") and e.count("/") == 1
                    and e not in streams)
    expected = sorted(f"G{g}_{i}" for g, i in attachments)
    if stored != expected:
        raise ValueError(f"attachment storages {stored}, not {expected}")
    for g, i in attachments:
        name = f"Attachments/G{g}_{i}"
        if streams.get(name + "/Contents") != body(g, i):
            raise ValueError(f"{name}/Contents is not the attached file")
        if not streams.get(name + "/WorkBk"):
            raise ValueError(f"{name} has no workbook")
    ole.close()
except Exception as error:  # every defect olefile finds is a failure
    print(f"{path}: {error!r}")
    sys.exit(1)
EOF
}

"$exe" "$folder" setup || fail "setup failed"

step new
echo "after the first save:"
check "$cases/Road.qtv" 1 1:0

step reopen
echo "after the save in place:"
check "$cases/Road.qtv" 1,2 1:0 2:1

step rename
echo "after the save under a new name:"
check "$cases/Road copy.qtv" 1,2 1:0 2:1
check "$cases/Road.qtv" 1,2 1:0 2:1
leftover=$(find "$cases" -mindepth 1 ! -name Road.qtv ! -name "Road copy.qtv")
[[ -z "$leftover" ]] || fail "left beside the cases: $leftover"
echo "the case road ran end to end"
