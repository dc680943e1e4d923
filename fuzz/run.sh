#!/usr/bin/env bash
# Builds the fuzz targets with clang (address and undefined-behaviour sanitizers) into
# <build>/fuzz-build, or runs one target for a bounded time on its seed corpus. Only the fuzz
# targets and the libraries they link are built (no tests, benchmarks or program), at -O1 with
# line tables: enough for symbolised sanitizer reports at a fraction of the -O2 -g build.
#   fuzz/run.sh build <build folder>
#   fuzz/run.sh run <build folder> <Name>Fuzz <seconds>
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
mode=${1:?build or run}
build=${2:?build folder}/fuzz-build

case "$mode" in
  build)
    if [[ ! -f "$build/build.ninja" ]]; then
      CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" \
        -DPYRELTA_FUZZ=ON -DBUILD_TESTING=OFF -DPYRELTA_BUILD_BENCH=OFF -DPYRELTA_SHARED_TESTS=OFF \
        -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fsanitize=fuzzer-no-link -fno-omit-frame-pointer"
    fi
    targets=()
    for source in "$root"/fuzz/*Fuzz.cpp; do
      [[ -e "$source" ]] && targets+=("$(basename "$source" .cpp)")
    done
    ((${#targets[@]})) && cmake --build "$build" --target "${targets[@]}"
    ;;
  run)
    name=${3:?target}
    seconds=${4:?seconds}
    corpus=$(mktemp -d)
    trap 'rm -rf "$corpus"' EXIT
    if [[ -d "$root/fuzz/corpus/$name" ]]; then cp -r "$root/fuzz/corpus/$name/." "$corpus/"; fi
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
    export LSAN_OPTIONS=suppressions=$root/fuzz/lsan.supp:print_suppressions=0
    export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1:suppressions=$root/fuzz/ubsan.supp
    "$build/bin/$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 "$corpus"
    ;;
  *)
    echo "usage: $0 build|run <build folder> [<target> <seconds>]" >&2
    exit 2
    ;;
esac
