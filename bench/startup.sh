#!/usr/bin/env bash
# Start-up timing of embrix, measured from outside:
#  0. headless batch starts ("--version") against bare_start, a plain Qt Widgets program that
#     makes its application on the offscreen platform and ends: the sides alternate run by run,
#     with the profile kept (and at 2x and 10x its size) and with a fresh profile for each run;
#     also bare_start_linked, bare_start linked to every shared library embrix links: the floor
#     that loading them sets (the start-up links plotvane, starts the browser runtime and checks
#     the imaging kit, so all of them load in every start). Prints the median and minimum of each
#     side and their ratios to bare_start;
#  1. a batch run ("--version") with hyperfine: process start to the end of the start-up
#     sequence (and exit);
#  2. a plain start under Qt's offscreen platform up to the first shown main window, which the
#     test hook PYRELTA_EXIT_WHEN_SHOWN=1 closes at once (includes the 1500 ms splash screen).
# Usage: bench/startup.sh <build folder> [rounds of the alternating runs, default 40]
set -euo pipefail
build=${1:?build folder}
rounds=${2:-40}
exe="$build/bin/embrix"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export XDG_CONFIG_HOME="$home"
unset PYRELTA_PROGRAM_DIR DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
export XDG_RUNTIME_DIR="$home/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

python3 - "$exe" "$build/bin/bare_start" "$build/bin/bare_start_linked" "$home" "$rounds" <<'PY'
import os, shutil, statistics, subprocess, sys, time
exe, bare, linked, home, rounds = sys.argv[1:5] + [int(sys.argv[5])]
profile = os.path.join(home, "Pyrelta 8.0")
ini = os.path.join(profile, "app.ini")

def run(command):
    start = time.perf_counter()
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return time.perf_counter() - start

def floor():
    return run([linked])

def fresh():
    shutil.rmtree(profile, ignore_errors=True)
    return run([exe, "--version"])

def kept():
    return run([exe, "--version"])

for _ in range(3):  # warm-up, and the kept profile made
    run([bare]); floor(); fresh(); kept()
base = open(ini, "rb").read()
def grown(factor):
    # The profile at factor times its size: further sections of settings the start-up reads
    # past.
    extra = b"".join(b"\n[Bench%d]\nKey=%s\n" % (i, b"x" * 40)
                     for i in range(len(base) * (factor - 1) // 56 + 1))
    with open(ini, "wb") as f:
        f.write(base + extra)

times = {"bare": [], "floor": [], "kept": [], "fresh": [], "kept 2x": [], "kept 10x": []}
for _ in range(rounds):
    times["bare"].append(run([bare]))
    times["floor"].append(floor())
    grown(1); times["kept"].append(kept())
    times["fresh"].append(fresh())
    grown(2); times["kept 2x"].append(kept())
    grown(10); times["kept 10x"].append(kept())
    grown(1)

ms = lambda t: f"{1000 * t:6.1f} ms"
bare_median, bare_min = statistics.median(times["bare"]), min(times["bare"])
print(f"{'bare_start':34} median {ms(bare_median)}  min {ms(bare_min)}")
rows = [("bare_start_linked (library floor)", "floor")] + [
    (f"embrix --version, {name}", name) for name in ("kept", "fresh", "kept 2x", "kept 10x")]
for label, name in rows:
    median, low = statistics.median(times[name]), min(times[name])
    print(f"{label:34} median {ms(median)}  min {ms(low)}  "
          f"ratio median {median / bare_median:.2f}  min {low / bare_min:.2f}")
PY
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
