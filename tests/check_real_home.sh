#!/usr/bin/env bash
# Fails when the tests left anything in the real user's home: run before the tests ("record") and
# after them ("compare") by the real_home fixture of tests/CMakeLists.txt.
#   check_real_home.sh record|compare <state file>
#   check_real_home.sh selftest          shows on a scratch home that a new file is caught
# Looked at: the entries directly in $HOME (and the home of the password database), and what lies
# up to three levels below .config, .local and .cache there and in the XDG folders of the
# environment: new entries, and files whose time stamp changed. The compiler cache of the build
# (.cache/ccache) is left out: compiles beside the test run write there.
set -euo pipefail

listing() {
  local homes=("$HOME") home trees=() tree
  home=$(getent passwd "$(id -u)" | cut -d: -f6 || true)
  [[ -n "$home" ]] && homes+=("$home")
  for home in "${homes[@]}"; do
    [[ -d "$home" ]] || continue
    find "$home" -mindepth 1 -maxdepth 1 -printf '%p\n'
    trees+=("$home/.config" "$home/.local" "$home/.cache")
  done
  trees+=("${XDG_CONFIG_HOME:-}" "${XDG_DATA_HOME:-}" "${XDG_CACHE_HOME:-}" "${XDG_STATE_HOME:-}")
  for tree in "${trees[@]}"; do
    [[ -n "$tree" && -d "$tree" ]] || continue
    find "$tree" -mindepth 1 -maxdepth 3 -path '*/.cache/ccache' -prune -o \
      \( -type d -printf '%p/\n' \) -o -printf '%p %T@\n'
  done
} 2>/dev/null

mode=${1:?record, compare or selftest}
case $mode in
  record)
    listing | sort -u >"${2:?state file}"
    ;;
  compare)
    state=${2:?state file}
    [[ -f "$state" ]] || { echo "no record of the home folder: $state"; exit 1; }
    changed=$(comm -13 "$state" <(listing | sort -u))
    if [[ -n "$changed" ]]; then
      echo "tests wrote into the real home folder ($HOME):"
      echo "$changed"
      exit 1
    fi
    echo "the real home folder is as it was"
    ;;
  selftest)
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' EXIT
    mkdir -p "$scratch/home/.config"
    run() { env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME -u XDG_STATE_HOME \
              HOME="$scratch/home" bash "$0" "$@" >/dev/null; }
    run record "$scratch/state" && run compare "$scratch/state" || { echo "unchanged home refused"; exit 1; }
    touch "$scratch/home/.config/QtProject.conf"
    ! run compare "$scratch/state" || { echo "a new file in .config was not caught"; exit 1; }
    echo "a new file in the home folder is caught"
    ;;
  *) echo "unknown mode: $mode"; exit 2 ;;
esac
