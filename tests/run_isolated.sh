#!/usr/bin/env bash
# Gives tests their own per-user folders, so that no test reads or writes the real user's home.
#   run_isolated.sh <root> <program> [args...]  runs the program with a fresh folder below <root>
#                                               and removes the folder afterwards;
#   run_isolated.sh --prepare <folder>...       makes each folder fresh for a test whose
#                                               environment points into it (tests/CMakeLists.txt).
# Layout of a folder: home, config, data, cache, state, runtime (0700, as Qt wants it) and tmp,
# given as HOME, XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_CACHE_HOME, XDG_STATE_HOME,
# XDG_RUNTIME_DIR and TMPDIR.
set -uo pipefail

make_layout() {
  rm -rf "$1" && mkdir -p "$1"/{home,config,data,cache,state,tmp} && mkdir -m 0700 "$1/runtime"
}

if [[ ${1:-} == --prepare ]]; then
  shift
  for folder in "$@"; do make_layout "$folder" || exit 1; done
  exit 0
fi

root=${1:?root folder}
shift
# Chromium's sandbox does not run for root: tests run as root switch it off for their own
# processes (the program never does).
if [[ $(id -u) -eq 0 ]]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi
mkdir -p "$root" || exit 1
folder=$(mktemp -d "$root/run-XXXXXX") || exit 1
make_layout "$folder" || exit 1
HOME=$folder/home XDG_CONFIG_HOME=$folder/config XDG_DATA_HOME=$folder/data \
  XDG_CACHE_HOME=$folder/cache XDG_STATE_HOME=$folder/state XDG_RUNTIME_DIR=$folder/runtime \
  TMPDIR=$folder/tmp "$@"
rc=$?
rm -rf "$folder"
exit "$rc"
