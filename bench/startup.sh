#!/usr/bin/env bash
# Start-up timing of embrix, measured from outside with hyperfine:
#  1. a batch run ("--version"): process start to the end of the start-up sequence (and exit);
#  2. a plain start under Qt's offscreen platform up to the first shown main window, which the
#     test hook PYRELTA_EXIT_WHEN_SHOWN=1 closes at once (includes the 1500 ms splash screen).
# Usage: bench/startup.sh <build folder>
set -euo pipefail
build=${1:?build folder}
exe="$build/bin/embrix"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export XDG_CONFIG_HOME="$home"
unset PYRELTA_PROGRAM_DIR DISPLAY WAYLAND_DISPLAY
hyperfine --warmup 2 --runs 20 --export-markdown "$home/batch.md" \
  --command-name "batch --version" "env -u QT_QPA_PLATFORM $exe --version"
hyperfine --warmup 1 --runs 5 \
  --command-name "offscreen to main window" \
  "env QT_QPA_PLATFORM=offscreen PYRELTA_EXIT_WHEN_SHOWN=1 $exe"
# The run's own view: first log record to "Main window shown".
log=$(ls -t "$home/Pyrelta 8.0/logs"/tmp-embrix*.log | head -1)
python3 - "$log" <<'PY'
import re, sys
stamps = [(m.group(1), line) for line in open(sys.argv[1], encoding="utf-8", errors="replace")
          if (m := re.match(r"\[[A-Z ]{4}\] \[(\d+):(\d+):([\d.]+)\]", line))]
def sec(line):
    h, m, s = re.match(r"\[[A-Z ]{4}\] \[(\d+):(\d+):([\d.]+)\]", line).groups()
    return int(h) * 3600 + int(m) * 60 + float(s)
lines = [line for _, line in stamps]
shown = next(line for line in lines if "Main window shown" in line)
print(f"log: first record to main window shown: {1000 * (sec(shown) - sec(lines[0])):.1f} ms")
PY
