#!/usr/bin/env bash
# Every scenario script on both reference hosts: the Linux build's tolvaren-host on the soft
# back end and the Windows build's tolvaren-host.exe under Wine. Each run must hold its
# expects (the Windows one finds a pixel of drawn text within 3 pixels, its fonts being the
# system's), and the two hosts' call logs, the whole session's and each of the script's own,
# must be the same line for line. Status 1 on any failure or difference.
#   tests/win32/compare-hosts.sh BUILD BUILD_WIN32 OUT
set -euo pipefail
if [ $# -ne 3 ]; then
  echo "usage: compare-hosts.sh BUILD BUILD_WIN32 OUT" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
build=$(cd "$1" && pwd)
win=$(cd "$2" && pwd)
mkdir -p "$3"
out=$(cd "$3" && pwd)

# One virtual display for every Windows run, not one a run.
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null && [ -z "${TOLVAREN_COMPARE_DISPLAY:-}" ]; then
  exec env TOLVAREN_COMPARE_DISPLAY=1 xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi

started=$(date +%s)
rm -rf "$out/soft" "$out/win32"
mkdir -p "$out/soft" "$out/win32"
scripts=("$source_dir"/host/scenarios/*.script)
game_of() { case $1 in *_zh) echo assets-zh ;; *) echo assets ;; esac; }

# The soft back end's runs, side by side: each process has its own platform state.
pids=()
for script in "${scripts[@]}"; do
  name=$(basename "$script" .script)
  "$build/host/tolvaren-host" --module "$build/module/libtolvaren.so" --game "$build/$(game_of "$name")" \
    --script "$script" --out "$out/soft/$name" --log session-calls.txt >"$out/soft/$name.out" 2>&1 &
  pids+=($!)
done
status=0
# Meanwhile the Windows runs, one after the other: Wine keeps one key state and one foreground
# window for every program of its prefix.
for script in "${scripts[@]}"; do
  name=$(basename "$script" .script)
  game=$win/$(game_of "$name")
  if ! (cd "$game" && "$source_dir/cmake/wine-run.sh" "$win/host/tolvaren-host.exe" --module "$win/module/tolvaren.dll" \
          --game "$game" --script "$script" --out "$out/win32/$name" --log session-calls.txt) \
       >"$out/win32/$name.out" 2>&1; then
    echo "hosts $name: the Windows run failed:"
    grep -v '^X connection' "$out/win32/$name.out" | sed 's/^/   /'
    status=1
  fi
done

for i in "${!scripts[@]}"; do
  if ! wait "${pids[$i]}"; then
    echo "hosts $(basename "${scripts[$i]}" .script): the soft back end's run failed:"
    sed 's/^/   /' "$out/soft/$(basename "${scripts[$i]}" .script).out"
    status=1
  fi
done

for script in "${scripts[@]}"; do
  name=$(basename "$script" .script)
  logs=$(cd "$out/soft/$name" 2>/dev/null && ls -- *.txt 2>/dev/null || true)
  if [ -z "$logs" ]; then
    echo "hosts $name: no call log"
    status=1
    continue
  fi
  same=1
  for log in $logs; do
    if [ ! -f "$out/win32/$name/$log" ]; then
      echo "hosts $name: $log is missing on Windows"
      same=0
    elif ! diff -u --label "soft/$name/$log" --label "win32/$name/$log" \
           "$out/soft/$name/$log" "$out/win32/$name/$log" >"$out/$name-$log.diff"; then
      echo "hosts $name: $log differs:"
      head -n 40 "$out/$name-$log.diff" | sed 's/^/   /'
      same=0
    fi
  done
  if [ "$same" = 1 ]; then
    echo "hosts $name: the same ($(wc -l <"$out/soft/$name/session-calls.txt") calls)"
  else
    status=1
  fi
done
echo "hosts: ${#scripts[@]} scripts on both hosts in $(( $(date +%s) - started )) s"
exit $status
