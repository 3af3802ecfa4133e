#!/usr/bin/env bash
# Compiles every header under an include folder alone: each as the one include of a
# translation unit of its own, with that folder as the only include folder given.
#   tests/package/check-headers.sh INCLUDE-DIR COMPILER [FLAG...]
set -euo pipefail
include=$(cd "$1" && pwd)
shift
[ $# -gt 0 ] || { echo "headers: no compiler named"; exit 2; }
# Nothing from the environment adds a folder.
unset CPATH CPLUS_INCLUDE_PATH C_INCLUDE_PATH
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$include" && find . -type f \( -name '*.h' -o -name '*.def' \) | sed 's|^\./||' | sort) > "$work/list"
count=$(wc -l < "$work/list")
[ "$count" -gt 0 ] || { echo "headers: none under $include"; exit 1; }
export include work
# Six at a time; each failure prints its header and the compiler's words.
xargs -d '\n' -P 6 -I{} sh -c '
  unit=$work/$(printf %s "$0" | tr "/." "__").cpp
  printf "#include \"%s\"\n" "$0" > "$unit"
  "$@" -fsyntax-only -I "$include" "$unit" > "$unit.log" 2>&1 && exit 0
  echo "headers: $0 does not compile alone"
  sed "s/^/   /" "$unit.log" | head -n 20
  touch "$work/failed"
' {} "$@" < "$work/list"
if [ -e "$work/failed" ]; then exit 1; fi
echo "headers: all $count under $(basename "$(dirname "$include")")/$(basename "$include") compile alone with $(basename "$1")"
