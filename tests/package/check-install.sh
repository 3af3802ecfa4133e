#!/usr/bin/env bash
# The shipped tree as a user gets it: installs a built tree into a temporary prefix, moves the
# prefix (the package must not care where it lands), writes a game folder with the installed
# asset kit, runs the installed tolvaren-host over the demo script, builds this folder's consumer
# against the moved prefix and runs it, then makes the .tar.gz and checks what it lists.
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

"$prefix/bin/tolvaren-assets" "$work/game" >/dev/null
mkdir -p "$work/demo"
"$prefix/bin/tolvaren-host" --module "$prefix/lib/libtolvaren.so" --game "$work/game" \
  --script "$src/host/demo/session.script" --out "$work/demo" >/dev/null
compgen -G "$work/demo/*.png" >/dev/null || { echo "package: the installed host wrote no screenshot"; exit 1; }

cmake -S "$src/tests/package" -B "$work/consumer" -DCMAKE_PREFIX_PATH="$prefix" \
  -DTOLVAREN_GAME_DIR="$work/game" >/dev/null
cmake --build "$work/consumer" >/dev/null
ctest --test-dir "$work/consumer" --output-on-failure

cpack --config "$build/CPackConfig.cmake" -B "$build/archives" >/dev/null
"$src/tests/package/check-archive.sh" "$build"/archives/tolvaren-*-linux-*.tar.gz \
  bin/tolvaren-host bin/tolvaren-assets lib/libtolvaren.so lib/libtolvaren_platform.so \
  include/tolvaren/PluginObject.h include/tolvaren/MainInterfaceApi.h include/tolvaren/HostContext.h \
  include/tolvaren/HostCallbacks.h include/tolvaren/ApiOperations.def include/tolvaren/HostCallbackList.def \
  include/tolvaren/RecordView.h include/tolvaren/CharacterRecord.h include/tolvaren/platform/DisplayDevice.h \
  lib/cmake/Tolvaren/TolvarenConfig.cmake lib/cmake/Tolvaren/TolvarenConfigVersion.cmake
