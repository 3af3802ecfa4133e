#!/usr/bin/env bash
# Lists an archive (.tar.gz or .zip) and fails unless it holds each given path below its one
# top folder, and nothing of the module's internals (the test probe header, test programs).
#   tests/package/check-archive.sh ARCHIVE PATH...
set -euo pipefail
archive=$1
shift
[ -f "$archive" ] || { echo "archive: $archive is missing"; exit 1; }
listing=$(cmake -E tar tf "$archive" | sed 's|^[^/]*/||' | grep -v '/$' | sort)
echo "-- $(basename "$archive"): $(echo "$listing" | wc -l) files"
echo "$listing" | sed 's/^/   /'
missing=0
for want in "$@"; do
  if ! grep -qxF "$want" <<<"$listing"; then
    echo "archive: $want is missing"
    missing=1
  fi
done
if grep -E 'ModuleTestProbe|(^|/)test_' <<<"$listing"; then
  echo "archive: holds files that are not for hosts"
  missing=1
fi
exit $missing
