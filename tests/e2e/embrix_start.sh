#!/usr/bin/env bash
# embrix starts, writes its run log under the per-user data folder and exits 0.
set -euo pipefail
exe=${1:?embrix}
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
out=$(XDG_CONFIG_HOME="$home" "$exe" </dev/null)
shopt -s nullglob
logs=("$home/Pyrelta 8.0/logs"/tmp-embrix*.log)
if ((${#logs[@]} != 1)); then
  echo "expected one log file, found ${#logs[@]}"
  exit 1
fi
grep -q "Log initialization complete" "${logs[0]}" || { echo "no start-up record"; exit 1; }
grep -q "^Application          : embrix$" "${logs[0]}" || { echo "no header block"; exit 1; }
[[ "$out" == "Log file: ${logs[0]}" ]] || { echo "unexpected output: $out"; exit 1; }
echo "embrix wrote ${logs[0]##*/}"
