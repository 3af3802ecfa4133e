#!/usr/bin/env bash
# The shipped tree as a user gets it: installs a built tree into a temporary prefix, moves the
# prefix (the package must not care where it lands), compiles every installed header alone with
# the install's include/ as the only include folder, runs the installed tolvaren-host over the
# demo script without flags (it finds the module and writes its own game folder: into the
# install, or the user's cache when it cannot write the install), then with --module and --game,
# builds this folder's consumer and the hosting guide's minimal host against the moved prefix
# and runs them, checks what the installed libraries export, then makes the .tar.gz and checks
# what it lists.
#   tests/package/check-install.sh BUILD-DIR WORK-DIR
set -euo pipefail
src=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "$1" && pwd)
work=$2
rm -rf "$work"
mkdir -p "$work"
work=$(cd "$work" && pwd)

cmake --install "$build" --prefix "$work/prefix" >/dev/null
mv "$work/prefix" "$work/moved"
prefix=$work/moved

# Each header alone, with the build's own compiler.
"$src/tests/package/check-headers.sh" "$prefix/include" \
  "$(grep -m1 '^CMAKE_CXX_COMPILER:' "$build/CMakeCache.txt" | cut -d= -f2-)" -std=c++20 -Wall -Wextra -Werror

script=$src/host/demo/session.script
shots() { compgen -G "$1/*.png" >/dev/null; }

# Without flags: the module from the install's lib/, the game folder written into the install by
# the kit beside the host the first time (and said where), found there the next.
mkdir -p "$work/home"
run_bare() { HOME=$work/home XDG_CACHE_HOME='' "$prefix/bin/tolvaren-host" --script "$script" --out "$1" >/dev/null 2>"$1.err"; }
run_bare "$work/bare" || { cat "$work/bare.err"; echo "package: the installed host failed without flags"; exit 1; }
shots "$work/bare" || { echo "package: the installed host wrote no screenshot without flags"; exit 1; }
grep -q "wrote the game folder $prefix/share/tolvaren/game" "$work/bare.err" \
  || { cat "$work/bare.err"; echo "package: the installed host did not say where it wrote the game folder"; exit 1; }
[ -f "$prefix/share/tolvaren/game/msg.dll" ] || { echo "package: no game folder in the install"; exit 1; }
run_bare "$work/again" || { cat "$work/again.err"; echo "package: the installed host failed the second time"; exit 1; }
if grep -q "wrote the game folder" "$work/again.err"; then echo "package: the game folder was written again"; exit 1; fi
echo "package: the installed host ran without flags; game folder $prefix/share/tolvaren/game"

# An install its user cannot write: the game folder goes to the user's cache. Root writes
# everywhere, so there the host runs as nobody.
ro=$(mktemp -d)
trap 'chmod -R u+w "$ro" 2>/dev/null; rm -rf "$ro"' EXIT
cp -a "$prefix" "$ro/prefix"
rm -rf "$ro/prefix/share/tolvaren"
cp "$script" "$ro/session.script"
mkdir -p "$ro/cache" "$ro/out"
chmod -R a+rX "$ro"
as_user=()
if [ "$(id -u)" = 0 ]; then
  chown -R 65534:65534 "$ro/cache" "$ro/out"
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
else
  chmod -R a-w "$ro/prefix"
fi
"${as_user[@]}" env HOME=/nonexistent XDG_CACHE_HOME="$ro/cache" "$ro/prefix/bin/tolvaren-host" \
  --script "$ro/session.script" --out "$ro/out" >/dev/null 2>"$work/cache.err" \
  || { cat "$work/cache.err"; echo "package: the installed host failed from an install it cannot write"; exit 1; }
shots "$ro/out" || { echo "package: no screenshot from an install it cannot write"; exit 1; }
grep -q "wrote the game folder $ro/cache/tolvaren/" "$work/cache.err" \
  || { cat "$work/cache.err"; echo "package: the game folder did not go to the user's cache"; exit 1; }
[ ! -e "$ro/prefix/share/tolvaren" ] || { echo "package: the host wrote into an install it cannot write"; exit 1; }
echo "package: from an install it cannot write, the game folder went to the user's cache"

# --module and --game still name them.
"$prefix/bin/tolvaren-assets" "$work/game" >/dev/null
mkdir -p "$work/demo"
"$prefix/bin/tolvaren-host" --module "$prefix/lib/libtolvaren.so" --game "$work/game" \
  --script "$script" --out "$work/demo" >/dev/null
shots "$work/demo" || { echo "package: the installed host wrote no screenshot"; exit 1; }
for wrong in "--game=$work/no-game" "--module=$work/no-module.so"; do
  # Flag and path apart, the path quoted whatever it holds.
  if "$prefix/bin/tolvaren-host" "${wrong%%=*}" "${wrong#*=}" --script "$script" --out "$work/wrong" >/dev/null \
       2>"$work/wrong.err" || ! grep -qF "$work/no-" "$work/wrong.err"; then
    cat "$work/wrong.err"
    echo "package: ${wrong%%=*} ${wrong#*=} was not the one taken"
    exit 1
  fi
done

cmake -S "$src/tests/package" -B "$work/consumer" -DCMAKE_PREFIX_PATH="$prefix" \
  -DTOLVAREN_GAME_DIR="$work/game" >/dev/null
cmake --build "$work/consumer" >/dev/null
ctest --test-dir "$work/consumer" --output-on-failure

# What a host's dynamic loader finds in the installed libraries.
"$src/tests/package/check-exports.sh" "$prefix/lib/libtolvaren.so" \
  --only LibNumberClasses LibVersion LibClassDesc LibDescription
"$src/tests/package/check-exports.sh" "$prefix/lib/libtolvaren_platform.so" --namespace tolvaren

cpack --config "$build/CPackConfig.cmake" -B "$build/archives" >/dev/null
"$src/tests/package/check-archive.sh" "$build"/archives/tolvaren-*-linux-*.tar.gz \
  bin/tolvaren-host bin/tolvaren-assets lib/libtolvaren.so lib/libtolvaren_platform.so \
  include/tolvaren/PluginObject.h include/tolvaren/MainInterfaceApi.h include/tolvaren/HostContext.h \
  include/tolvaren/HostCallbacks.h include/tolvaren/ApiOperations.def include/tolvaren/HostCallbackList.def \
  include/tolvaren/RecordView.h include/tolvaren/CharacterRecord.h include/tolvaren/platform/DisplayDevice.h \
  include/tolvaren/platform/soft/SoftDisplay.h share/doc/tolvaren/README.md share/doc/tolvaren/HOSTING.md \
  lib/cmake/Tolvaren/TolvarenConfig.cmake lib/cmake/Tolvaren/TolvarenConfigVersion.cmake
