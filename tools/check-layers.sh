#!/usr/bin/env bash
# The folders are layers: a folder includes only folders of a lower layer. In the subsystem
# layer the folders may include each other, without a cycle. Every #include "..." of every
# tracked source file is resolved as the compiler does (beside the file, then the root, then
# include/) and counted as an edge between the two folders. Fails on an edge that does not
# point down, a cycle, or a folder that has no layer.
# The includes listed in tools/layer-exceptions.txt are the known exceptions still to be
# removed; the check fails on one that is gone, so the list only shrinks.
# Usage: tools/check-layers.sh [ROOT]   (prints every folder edge, then the verdict)
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"

# folder -> layer; a higher number is a higher layer.
layer_of() {
  case $1 in
    platform) echo 0 ;;
    platform/soft|platform/win32|tolvaren) echo 1 ;;
    bridge|data|host|tools) echo 2 ;;
    toolkit) echo 3 ;;
    items|hud|crafting|npc|community|chat) echo 4 ;;
    shell) echo 5 ;;
    module) echo 6 ;;
    tests|bench|fuzz) echo 9 ;;
    *) echo - ;;
  esac
}
subsystem_layer=4


edges=$(mktemp)
files=$(mktemp)
stale=$(mktemp)
trap 'rm -f "$edges" "$files" "$stale"' EXIT
exceptions=tools/layer-exceptions.txt
[ -f "$exceptions" ] || exceptions=/dev/null
{ git ls-files -co --exclude-standard 2>/dev/null || find . -type f -printf '%P\n'; } |
  grep -E '\.(h|hpp|cpp|cc|c|def|inc)$' | grep -vE '^(build|out)' | sort -u > "$files"
# file:line:text of every quoted include, resolved against the set of files.
xargs -d '\n' grep -nHE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' < "$files" |
awk -v list="$files" -v exceptions="$exceptions" -v stale="$stale" '
  function norm(p,   n, a, i, o, k) {
    n = split(p, a, "/"); k = 0
    for (i = 1; i <= n; i++) {
      if (a[i] == "" || a[i] == ".") continue
      if (a[i] == "..") { if (k > 0) k--; continue }
      o[++k] = a[i]
    }
    p = ""; for (i = 1; i <= k; i++) p = p (i > 1 ? "/" : "") o[i]
    return p
  }
  function folder(p) {
    if (p ~ /^include\/tolvaren\//) return "tolvaren"
    if (p ~ /^platform\/soft\//) return "platform/soft"
    if (p ~ /^platform\/win32\//) return "platform/win32"
    if (p ~ /\//) { sub(/\/.*/, "", p); return p }
    return "."
  }
  BEGIN {
    while ((getline f < list) > 0) have[f] = 1
    while ((getline f < exceptions) > 0) if (f !~ /^#/ && f != "") { split(f, x, " "); known[x[1] " " x[2]] = 1 }
  }
  {
    file = $0; sub(/:.*/, "", file)
    rest = substr($0, length(file) + 2); line = rest; sub(/:.*/, "", line)
    t = rest; sub(/^[^"]*"/, "", t); sub(/".*/, "", t)
    dir = file; if (dir ~ /\//) sub(/\/[^\/]*$/, "", dir); else dir = "."
    r = ""
    if (norm(dir "/" t) in have) r = norm(dir "/" t)
    else if (norm(t) in have) r = norm(t)
    else if (norm("include/" t) in have) r = norm("include/" t)
    if (r == "") next # generated at build time
    from = folder(file); to = folder(r)
    if (from == to) next
    if ((file " " r) in known) { used[file " " r] = 1; next }
    print from, to, file ":" line
  }
  END { for (k in known) if (!(k in used)) print k > stale }' > "$edges"

status=0
if [ -s "$stale" ]; then
  sed 's/^/exception no longer needed, remove it from tools\/layer-exceptions.txt: /' "$stale"; status=1
fi
summary=$(awk '{n[$1" "$2]++; if (!($1" "$2 in ex)) ex[$1" "$2]=$3} END {for (k in n) print k, n[k], ex[k]}' "$edges" | sort)
echo "folder edges (from to includes first-place):"
echo "$summary" | sed 's/^/  /'

sub_edges=
while read -r from to count example; do
  [ -n "$from" ] || continue
  lf=$(layer_of "$from"); lt=$(layer_of "$to")
  if [ "$lf" = - ] || [ "$lt" = - ]; then
    echo "no layer: $from -> $to ($example); give the folder a layer in $0"; status=1; continue
  fi
  if [ "$lt" -gt "$lf" ]; then
    echo "back edge: $from (layer $lf) -> $to (layer $lt), $count includes, e.g. $example"; status=1
  elif [ "$lt" -eq "$lf" ]; then
    if [ "$lf" -eq "$subsystem_layer" ]; then
      sub_edges+="$from $to"$'\n'
    else
      echo "sideways edge: $from -> $to (both layer $lf), $count includes, e.g. $example"; status=1
    fi
  fi
done <<< "$summary"

# A cycle among the subsystem folders: repeatedly drop folders with no outgoing edge left.
cycle=$(printf '%s' "$sub_edges" | awk '
  NF == 2 { e[$1" "$2] = 1; node[$1] = 1; node[$2] = 1 }
  END {
    do {
      changed = 0
      for (v in node) {
        out = 0
        for (k in e) { split(k, p, " "); if (p[1] == v && (p[2] in node)) { out = 1; break } }
        if (!out) { delete node[v]; changed = 1 }
      }
    } while (changed)
    s = ""; for (v in node) s = s " " v
    print s
  }')
if [ -n "${cycle// /}" ]; then
  echo "cycle through or into:$cycle"; status=1
fi

if [ $status -eq 0 ]; then echo "layers: no back edge, no cycle"; fi
exit $status
