#!/usr/bin/env bash
# The Windows archive as a host developer gets it: makes the .zip of a Windows build, checks what
# it lists (and that its README's table names exactly that), unpacks it, and from the unpacked
# archive alone: compiles every header alone with include/ as the only include folder (mingw-w64,
# and clang in Microsoft's ABI), checks that the DLL holds no debug information and that the
# debug file beside it names its code, builds the README's minimal host with the README's own
# clang lines and with mingw-w64 through the CMake package, writes a game folder with the
# archive's asset kit under Wine (the same files as the build's kit writes), and runs both hosts
# under Wine in code page 936 over it.
#   tests/package/check-windows-archive.sh BUILD-WIN32-DIR
set -euo pipefail
src=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "$1" && pwd)
# Inside the build folder, so that Wine runs in the build's own prefix.
work=$build/package-check
rm -rf "$work"
mkdir -p "$work"
toolchain=$src/cmake/mingw-i686.cmake
mingw=$(grep -m1 '^TOLVAREN_MINGW_CXX:' "$build/CMakeCache.txt" | cut -d= -f2-)
objcopy_dir=$(dirname "$(grep -m1 '^CMAKE_OBJCOPY:' "$build/CMakeCache.txt" | cut -d= -f2-)")
prefix=$(basename "$mingw" | sed 's/-g++.*//')
wine_run=$src/cmake/wine-run.sh
winpath() { printf 'Z:%s' "$1" | tr / '\\'; }
fail() { echo "windows archive: $*"; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$build/archives" >/dev/null
zip=$(ls "$build"/archives/tolvaren-*-win32.zip)
"$src/tests/package/check-archive.sh" "$zip" \
  bin/tolvaren.dll bin/tolvaren.dll.debug bin/tolvaren-assets.exe README.md HOSTING.md \
  include/tolvaren/PluginObject.h include/tolvaren/MainInterfaceApi.h include/tolvaren/HostContext.h \
  include/tolvaren/HostCallbacks.h include/tolvaren/ApiOperations.def include/tolvaren/HostCallbackList.def \
  include/tolvaren/RecordView.h include/tolvaren/platform/DisplayDevice.h \
  lib/cmake/Tolvaren/TolvarenConfig.cmake example/MinimalHost.cpp example/no-sdk/Startup.cpp
(cd "$work" && cmake -E tar xf "$zip")
kit=$(ls -d "$work"/tolvaren-*-win32)

# The README's table of what the archive holds: every entry there, and every file covered.
table=$(sed -n '/^## What it holds/,/^## /p' "$kit/README.md" | sed -n 's/^| `\([^`]*\)` |.*/\1/p')
[ -n "$table" ] || fail "the README has no table of what the archive holds"
files=$(cd "$kit" && find . -type f | sed 's|^\./||' | sort)
for entry in $table; do
  [ -e "$kit/$entry" ] || fail "the README names $entry, which the archive does not hold"
done
for f in $files; do
  covered=0
  for entry in $table; do
    case $entry in
      */) [ "${f#"$entry"}" != "$f" ] && covered=1 ;;
      *) [ "$f" = "$entry" ] && covered=1 ;;
    esac
  done
  [ $covered = 1 ] || fail "the README's table does not say what $f is"
done
echo "windows archive: the README's table names the archive's $(echo "$files" | wc -l) files"

# Every header alone, with the archive's include/ as the one include folder: with mingw-w64, and
# with clang in Microsoft's ABI over the archive's stand-ins for the standard headers.
"$src/tests/package/check-headers.sh" "$kit/include" "$mingw" -std=c++20 -Wall -Wextra -Werror
"$src/tests/package/check-headers.sh" "$kit/include" clang++ --target=i686-pc-windows-msvc -std=c++20 \
  -ffreestanding -nostdinc++ -isystem "$kit/example/no-sdk" -Wall -Wextra -Werror

# The DLL without its debug information; its debug link names the file beside it, which maps
# the DLL's own export to the module's source.
objdump=$objcopy_dir/$prefix-objdump
addr2line=$objcopy_dir/$prefix-addr2line
sections=$("$objdump" -h "$kit/bin/tolvaren.dll")
if grep -q ' \.debug_' <<<"$sections"; then fail "bin/tolvaren.dll holds debug information"; fi
grep -q ' \.gnu_debuglink' <<<"$sections" || fail "bin/tolvaren.dll has no debug link"
"$objdump" -h "$kit/bin/tolvaren.dll.debug" | grep -q ' \.debug_info' || fail "bin/tolvaren.dll.debug holds no debug information"
exports=$("$objdump" -p "$kit/bin/tolvaren.dll")
base=$(sed -n 's/^ImageBase[[:space:]]*\([0-9a-fA-F]*\)$/\1/p' <<<"$exports")
index=$(sed -n 's/^[[:space:]]*\[ *\([0-9]*\)\] LibClassDesc$/\1/p' <<<"$exports")
rva=$(sed -n "s/^[[:space:]]*\[ *$index\] +base\[ *[0-9]*\] \([0-9a-f]*\) Export RVA$/\1/p" <<<"$exports")
[ -n "$base" ] && [ -n "$index" ] && [ -n "$rva" ] || fail "no address for LibClassDesc in bin/tolvaren.dll"
where=$("$addr2line" -f -e "$kit/bin/tolvaren.dll" "$(printf '0x%x' $((0x$base + 0x$rva)))")
grep -q 'ModuleEntry\.cpp:[0-9]' <<<"$where" || { echo "$where"; fail "the debug file does not name LibClassDesc's source"; }
echo "windows archive: bin/tolvaren.dll $(du -k "$kit/bin/tolvaren.dll" | cut -f1) kB without debug information;" \
  "its debug file names LibClassDesc in $(sed -n 2p <<<"$where" | sed 's|.*/||')"

# The minimal host, built by the README's own lines, in Microsoft's ABI.
sed -n '/^### Building it with clang/,/^### /p' "$kit/README.md" | sed -n '/^```sh$/,/^```$/p' | sed '1d;$d' \
  > "$work/build-msabi.sh"
[ -s "$work/build-msabi.sh" ] || fail "the README has no clang lines"
(cd "$kit" && bash -euo pipefail "$work/build-msabi.sh") || fail "the README's clang lines do not build the host"
[ -f "$kit/MinimalHost.exe" ] || fail "the README's clang lines make no MinimalHost.exe"

# The same file the ordinary way: mingw-w64's own Windows headers, the archive's CMake package.
cmake -S "$src/tests/package/windows" -B "$work/mingw" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_BUILD_TYPE=Release -DTolvaren_DIR="$kit/lib/cmake/Tolvaren" >/dev/null
cmake --build "$work/mingw" >/dev/null

# A game folder from the archive's kit alone, the same as the build's.
"$wine_run" "$kit/bin/tolvaren-assets.exe" "$(winpath "$work/game")" >/dev/null 2>"$work/assets.err" \
  || { cat "$work/assets.err"; fail "bin/tolvaren-assets.exe failed"; }
native=$(grep -m1 '^TOLVAREN_NATIVE_TOOLS_DIR:' "$build/CMakeCache.txt" | cut -d= -f2-)
"${native:-$build/native/bin}/tolvaren-assets" "$work/native-game" >/dev/null
diff -r "$work/native-game" "$work/game" >/dev/null || fail "bin/tolvaren-assets.exe wrote another game folder than the build's kit"
echo "windows archive: bin/tolvaren-assets.exe wrote the game folder ($(find "$work/game" -type f | wc -l) files)"

for host in "$kit/MinimalHost.exe" "$work/mingw/minimal-host.exe"; do
  "$wine_run" "$host" "$(winpath "$kit/bin/tolvaren.dll")" "$(winpath "$work/game")" >"$work/host.out" 2>"$work/host.err" \
    || { cat "$work/host.out" "$work/host.err"; fail "$(basename "$host") failed"; }
  echo "windows archive: $(basename "$host"): $(tr -d '\r' <"$work/host.out")"
done
