#!/usr/bin/env bash
# Runs one browser test file of the web pages (web/tests/*.test.js) with node's test runner from
# the project root $1: a missing node or chromium skips (exit 77), or fails under CI=true.
# The tests' temporary files (screenshots) and Chromium's home go under a folder removed on exit.
source "${BASH_SOURCE[0]%/*}/../e2e/lib.sh" || exit 1
project=$1
file=$2
need_tool node chromium
cd "$project" || fail "no project folder $project"
# Chromium keeps crash reports and settings below the home folder: the test's own.
mkdir -p "$root/home" "$root/config" "$root/cache"
HOME=$root/home XDG_CONFIG_HOME=$root/config XDG_CACHE_HOME=$root/cache TMPDIR=$root \
  node --test "$file"
