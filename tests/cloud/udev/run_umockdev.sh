#!/bin/bash
# Runs a test program under umockdev-wrapper. Without the tool the run is skipped (77), except
# under CI=true, where a missing tool fails.
if ! command -v umockdev-wrapper >/dev/null 2>&1; then
  if [[ "${CI:-}" == true ]]; then
    echo "umockdev-wrapper is missing (Debian package umockdev)" >&2
    exit 1
  fi
  echo "umockdev-wrapper is missing (Debian package umockdev): skipped"
  exit 77
fi
exec umockdev-wrapper "$@"
