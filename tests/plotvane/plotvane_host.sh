#!/usr/bin/env bash
# Runs the C++ host of libplotvane.so on the fixtures; with "valgrind" first, under valgrind's
# memory check (leaks of the library's texts and objects count as errors).
#   plotvane_host.sh [valgrind] <plotvane_host> <fixture folder> <golden folder>
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh"
runner=()
if [[ "$1" == valgrind ]]; then
  shift
  need_tool valgrind
  runner=(valgrind --quiet --error-exitcode=9 --leak-check=full --errors-for-leak-kinds=definite
          --suppressions="$(dirname "${BASH_SOURCE[0]}")/valgrind.supp"
          --show-leak-kinds=definite)
fi
"${runner[@]}" "$1" "$2" "$3"
