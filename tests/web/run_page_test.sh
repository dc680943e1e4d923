#!/usr/bin/env bash
# Runs one browser test file of the web pages (web/tests/*.test.js) with node's test runner from
# the project root $1: a missing node or chromium skips (exit 77), or fails under CI=true.
# The tests' temporary files (screenshots) go under a folder removed on exit.
source "${BASH_SOURCE[0]%/*}/../e2e/lib.sh" || exit 1
project=$1
file=$2
need_tool node chromium
cd "$project" || fail "no project folder $project"
TMPDIR=$root node --test "$file"
