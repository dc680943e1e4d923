#!/usr/bin/env bash
# Runs a test program as an unprivileged user when started as root, so that tests of
# permission failures (unreadable and unwritable folders) really run instead of skipping.
set -euo pipefail
program=${1:?test program}
shift
if [[ $(id -u) -ne 0 ]]; then
  exec "$program" "$@"
fi
tmp=$(mktemp -d)
chmod 0777 "$tmp"
trap 'rm -rf "$tmp"' EXIT
as_nobody=(setpriv --reuid=65534 --regid=65534 --clear-groups)
# The program's folders must be open to everyone; where they are not, run as root after all.
if ! "${as_nobody[@]}" test -x "$program"; then
  echo "note: $program is not reachable by an unprivileged user; running as root"
  exec "$program" "$@"
fi
"${as_nobody[@]}" env -i PATH="$PATH" HOME="$tmp" TMPDIR="$tmp" LANG=C.UTF-8 "$program" "$@"
