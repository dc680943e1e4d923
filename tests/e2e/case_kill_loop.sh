#!/usr/bin/env bash
# Kill test of the case saves: case_save_loop (tests/e2e/CaseSaveLoop.cpp) replaces and commits a
# case file generation after generation and is killed by `timeout --foreground -s KILL` at random
# points, many times over, each run continuing from what the last one left; its pending file is on
# another file system every other run where /dev/shm is one. After every kill the case is copied
# aside; olefile then reads every copy whole: 4096-byte sectors, both generation streams at one and
# the same generation, their bytes as that generation writes them, generations never going back. A
# last run ends by itself and is read the same way.
#
# Usage: case_kill_loop.sh <case_save_loop> [python3] [runs]
# Exit 77 (skip) when python3's olefile or timeout is missing; under CI=true that fails instead.
set -euo pipefail
exe=${1:?case_save_loop}
python=${2:-python3}
runs=${3:-40}
source "$(dirname "$0")/lib.sh"
need_tool "$python" timeout
need_olefile "$python"

case_file="$root/cases/case.qtv"
mkdir -p "$root/cases" "$root/pending" "$root/copies"
shm_folder case-kill

kills=0
made=0
for ((i = 1; i <= runs; i++)); do
  pending="$root/pending/p.qtvm"
  [[ -n "$shm" && $((i % 2)) -eq 0 ]] && pending="$shm/p.qtvm"
  # 20 to 250 ms: some runs end while the case is first made, most in the middle of a save.
  delay=$(printf '0.%03d' $((20 + RANDOM % 231)))
  rc=0
  # In the foreground, timeout kills the saver alone and waits until it is gone (see
  # case_roads_kill.sh). In a subshell of its own, so that the shell's note of the killed process
  # stays out of the log.
  (timeout --foreground -s KILL "$delay" "$exe" "$case_file" "$pending" 2>"$root/stderr"
   exit $?) 2>/dev/null || rc=$?
  ((rc == 137)) || fail "run $i ended with $rc, not by the kill: $(cat "$root/stderr")"
  kills=$((kills + 1))
  if [[ -e "$case_file" ]]; then
    made=1
    cp "$case_file" "$root/copies/$(printf '%03d' "$i").qtv"
  elif ((made)); then
    fail "run $i left no case file"
  fi
done
"$exe" "$case_file" "$root/pending/p.qtvm" 7 2>"$root/stderr" ||
  fail "the last run failed: $(cat "$root/stderr")"
cp "$case_file" "$root/copies/999.qtv"
# Nothing of the saves is left beside the case.
leftover=$(find "$root/cases" -mindepth 1 ! -name case.qtv)
[[ -z "$leftover" ]] || fail "left beside the case: $leftover"

"$python" - "$root/copies" <<'EOF' || exit 1
import os
import struct
import sys

import olefile

folder = sys.argv[1]


def body(g, salt):
    size = (g * 7919 * salt) % 300000 + 1000
    ring = bytes((g + 13 * i) & 0xFF for i in range(256))  # byte i is (g + 13 i) & 0xff
    return struct.pack("<Q", g) + (ring * (size // 256 + 1))[:size]


last = 0
names = sorted(os.listdir(folder))
for name in names:
    path = os.path.join(folder, name)
    try:
        ole = olefile.OleFileIO(path, raise_defects=olefile.DEFECT_INCORRECT)
        if ole.sectorsize != 4096:
            raise ValueError(f"sector size {ole.sectorsize}")
        streams = {"/".join(entry): ole.openstream(entry).read() for entry in ole.listdir()}
        ole.close()
        contents = streams["Contents"]
        g = struct.unpack("<Q", contents[:8])[0]
        if contents != body(g, 1):
            raise ValueError(f"Contents is not generation {g}")
        if streams.get("Attachments/A1/Contents") != body(g, 2):
            raise ValueError(f"the attachment is not at generation {g}")
        if g < last:
            raise ValueError(f"generation went back from {last} to {g}")
        last = g
    except Exception as error:  # every defect olefile finds is a failure
        print(f"{name}: {error!r}")
        sys.exit(1)
print(f"{len(names)} case files read whole, last generation {last}")
EOF
echo "$kills kills"
