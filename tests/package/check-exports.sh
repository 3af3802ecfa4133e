#!/usr/bin/env bash
# Lists the dynamic exports of a shipped Linux library and fails on any beyond its interface:
# with --only, exactly the names given; with --namespace, only C++ names in that namespace
# (their functions, objects, tables and type records).
#   tests/package/check-exports.sh LIBRARY --only NAME...
#   tests/package/check-exports.sh LIBRARY --namespace NAME
set -euo pipefail
library=$1
mode=$2
shift 2
[ -f "$library" ] || { echo "exports: $library is missing"; exit 1; }
exports=$(nm -D --defined-only "$library" | awk '{ print $NF }' | sort -u)
echo "-- $(basename "$library"): $(echo "$exports" | grep -c . || true) exports"
extra=()
case "$mode" in
  --only)
    while IFS= read -r name; do
      [ -n "$name" ] || continue
      wanted=0
      for want in "$@"; do [ "$name" = "$want" ] && wanted=1; done
      [ "$wanted" = 1 ] || extra+=("$(c++filt "$name")")
    done <<<"$exports"
    for want in "$@"; do
      grep -qxF "$want" <<<"$exports" || { echo "exports: $want is not exported"; exit 1; }
    done ;;
  --namespace)
    space=$1
    while IFS= read -r name; do
      [ -n "$name" ] || continue
      plain=$(c++filt "$name" | sed -E 's/^(typeinfo name for|typeinfo for|vtable for|VTT for|guard variable for) //')
      [[ "$plain" == "$space::"* ]] || extra+=("$(c++filt "$name")")
    done <<<"$exports" ;;
  *)
    echo "usage: check-exports.sh LIBRARY (--only NAME... | --namespace NAME)"
    exit 2 ;;
esac
if [ "${#extra[@]}" -gt 0 ]; then
  echo "exports: $(basename "$library") exports what is not its interface:"
  printf '   %s\n' "${extra[@]}" | head -n 40
  exit 1
fi
