#!/usr/bin/env bash
# Kill test of the case save roads: case_road (tests/e2e/CaseRoad.cpp) saves a case generation after
# generation along one road (first save, in place, rewrite with 21 new attachments, new name) and is
# killed by `timeout --foreground -s KILL` at random points, many times over, each run going on from
# what the last one left; its pending file is on another file system every other run where /dev/shm
# is one. After every kill the road's newest case files are copied aside. olefile then reads every
# copy whole (4096-byte sectors, every stream) with all its attachments at one generation, byte for
# byte; the case document opens each copy and finds its workbook at that same generation. The
# in-place and rewrite cases never go back a generation; a numbered case (first save, new name) is at
# its own number. A last run of each road ends by itself and leaves nothing beside its cases.
#
# Usage: case_roads_kill.sh <case_road> [python3] [runs per road]
# CASE_ROADS_KILL_RUNS sets the runs per road too (1000 for the long run), CASE_ROADS_KILL_ROADS
# the roads (say "newname"), CASE_ROADS_KILL_SEED the seed of the kill delays; the output names the
# seed (printed first), so that its delays can be drawn again.
# Exit 77 (skip) when python3's olefile or timeout is missing; under CI=true that fails instead.
set -euo pipefail
exe=${1:?case_road}
python=${2:-python3}
runs=${CASE_ROADS_KILL_RUNS:-${3:-12}}
roads=${CASE_ROADS_KILL_ROADS:-first inplace rewrite newname}
seed=${CASE_ROADS_KILL_SEED:-$(od -An -N2 -tu2 /dev/urandom | tr -d ' ')}
RANDOM=$seed
source "$(dirname "$0")/lib.sh"
echo "kill delays drawn with CASE_ROADS_KILL_SEED=$seed"
need_tool "$python" timeout
need_olefile "$python"

folder="$root/roads"
cases="$folder/cases"
copies="$root/copies"
mkdir -p "$copies"
"$exe" "$folder" setup || fail "setup failed"
shm_folder case-roads

# The files of the road a kill may have touched: the case, or the two newest numbered cases.
road_files() {
  case $1 in
    inplace | rewrite) [[ -e "$cases/$1.qtv" ]] && echo "$cases/$1.qtv" ;;
    *) find "$cases" -maxdepth 1 -name "$1-*.qtv" -printf '%f\n' | sort -t- -k2 -n | tail -n 2 |
      sed "s|^|$cases/|" ;;
  esac
  return 0
}

# The errors the newest run logged, for a failure's message.
log_errors() {
  local newest
  newest=$(ls -t "$folder/logs"/*.log 2>/dev/null | head -n 1)
  [[ -n "$newest" ]] && { echo; grep -E '^\[(ERR|EXC)' "$newest" | tail -n 5; }
  return 0
}

kills=0
for road in $roads; do
  mkdir -p "$copies/$road"
  for ((i = 1; i <= runs; i++)); do
    data="$folder/data"
    [[ -n "$shm" && $((i % 2)) -eq 0 ]] && data="$shm/data"
    # 30 to 229 ms: some runs end while the first case is made, most in the middle of a save.
    delay=$(printf '0.%03d' $((30 + RANDOM % 200)))
    rc=0
    # In the foreground, timeout kills case_road alone and waits until it is gone; otherwise it
    # kills its own process group too and the next run could start beside a dying one. In a
    # subshell of its own, so that the shell's note of the killed process stays out of the log.
    (timeout --foreground -s KILL "$delay" "$exe" "$folder" kill "$road" --data "$data" \
       2>"$root/stderr"
     exit $?) 2>/dev/null || rc=$?
    ((rc == 137)) ||
      fail "$road run $i ended with $rc, not by the kill: $(cat "$root/stderr")$(log_errors)"
    kills=$((kills + 1))
    while read -r file; do
      [[ -n "$file" ]] && cp "$file" "$copies/$road/$(printf '%03d' "$i")_$(basename "$file")"
    done < <(road_files "$road")
  done
  "$exe" "$folder" kill "$road" --generations 2 2>"$root/stderr" ||
    fail "the last $road run failed: $(cat "$root/stderr")$(log_errors)"
  while read -r file; do
    [[ -n "$file" ]] && cp "$file" "$copies/$road/999_$(basename "$file")"
  done < <(road_files "$road")
done
# Nothing of the saves is left beside the cases.
leftover=$(find "$cases" -mindepth 1 ! -regex '.*/\(first\|newname\)-[0-9]+\.qtv' \
  ! -name inplace.qtv ! -name rewrite.qtv)
[[ -z "$leftover" ]] || fail "left beside the cases: $leftover"

# olefile: "<copy> <generation> <attachments>" for every copy, or the first defect.
"$python" - "$copies" >"$root/read.txt" <<'EOF' || fail "$(cat "$root/read.txt")"
import os
import re
import struct
import sys

import olefile

folder = sys.argv[1]
attachments_of = {"first": 2, "inplace": 1, "rewrite": 21, "newname": 1}


def body(g, i):
    size = 20000 + (g * 7919 + i * 104729) % 60000
    ring = bytes((g * 31 + 7 * i + k) & 0xFF for k in range(256))
    return struct.pack("<QI", g, i) + (ring * (size // 256 + 1))[:size]


for road in sorted(os.listdir(folder)):
    last = 0
    for name in sorted(os.listdir(os.path.join(folder, road))):
        path = os.path.join(folder, road, name)
        try:
            ole = olefile.OleFileIO(path, raise_defects=olefile.DEFECT_INCORRECT)
            if ole.sectorsize != 4096:
                raise ValueError(f"sector size {ole.sectorsize}")
            streams = {"/".join(e): ole.openstream(e).read() for e in ole.listdir()}
            ole.close()
            for stream in ("Contents", "EditHistory", "FormsetMaster/Contents",
                           "Attachments/.Directory"):
                if not streams.get(stream):
                    raise ValueError(f"no stream {stream}, or an empty one")
            found = {}
            for stream, data in streams.items():
                parts = stream.split("/")
                if len(parts) == 3 and parts[0] == "Attachments" and parts[2] == "Contents":
                    g, i = struct.unpack_from("<QI", data)
                    if data != body(g, i):
                        raise ValueError(f"{stream} is not generation {g}'s attachment {i}")
                    found[parts[1]] = g
            generations = set(found.values())
            if len(generations) != 1:
                raise ValueError(f"attachments at generations {sorted(generations)}")
            if len(found) != attachments_of[road]:
                raise ValueError(f"{len(found)} attachments")
            g = generations.pop()
            numbered = re.match(r"\d+_[a-z]+-(\d+)\.qtv$", name)
            if numbered and int(numbered.group(1)) != g:
                raise ValueError(f"a numbered case at generation {g}")
            if not numbered:
                if g < last:
                    raise ValueError(f"generation went back from {last} to {g}")
                last = g
            print(f"{path} {g} {len(found)}")
        except Exception as error:  # every defect olefile finds is a failure
            print(f"{path}: {error!r}")
            sys.exit(1)
EOF

# The case document reads each copy at the generation olefile found.
checked=0
while read -r path generation count; do
  seen=$("$exe" "$folder" verify "$path" 2>"$root/stderr") ||
    fail "the document cannot read $path: $(cat "$root/stderr")$(log_errors)"
  [[ "$seen" == "generation $generation attachments $count" ]] ||
    fail "$path: the document read '$seen', olefile generation $generation, $count attachments"
  checked=$((checked + 1))
done <"$root/read.txt"
((checked > 0)) || fail "no case file was read"
echo "$kills kills, $checked case files read whole at one generation"
