#!/usr/bin/env bash
# Runs a cross-built program under Wine with a private prefix and, without a display, a
# virtual X server. The prefix lives beside the program's build tree. The program runs in a
# Chinese locale (code page 936) unless TOLVAREN_WINE_LOCALE names another; a locale the system
# lacks is built beside the prefix.
set -euo pipefail
exe=$1
shift
dir=$(cd "$(dirname "$exe")" && pwd)
root=$dir
while [ "$root" != / ] && [ ! -f "$root/CMakeCache.txt" ]; do root=$(dirname "$root"); done
[ "$root" = / ] && root=$dir
export WINEPREFIX=${WINEPREFIX:-$root/wineprefix}
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko installers, and no debugger waiting on a crash: a crash fails the run.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=;winedbg.exe=d}
locale_name=${TOLVAREN_WINE_LOCALE-zh_CN.UTF-8}
# Whether a locale can be set here: an unknown one falls back to plain ASCII.
have_locale() { [ "$(LOCPATH=${2:-} LC_ALL=$1 locale charmap 2>/dev/null)" != ANSI_X3.4-1968 ]; }
(
  flock 9
  if [ -n "$locale_name" ] && ! have_locale "$locale_name"; then
    if [ ! -d "$root/locale/$locale_name" ] && command -v localedef >/dev/null; then
      mkdir -p "$root/locale"
      localedef -i "${locale_name%%.*}" -f "${locale_name#*.}" "$root/locale/$locale_name" >/dev/null 2>&1 || true
    fi
  fi
  if [ ! -d "$WINEPREFIX" ]; then
    LOCPATH=$root/locale LC_ALL=$locale_name wineboot -i >/dev/null 2>&1 || true
    wineserver -w || true
  fi
) 9>"$root/wine-run.lock"
# Set for the program only: this shell may not know the locale.
run_env=()
if [ -n "$locale_name" ]; then
  locpath=
  [ -d "$root/locale/$locale_name" ] && locpath=$root/locale && run_env+=("LOCPATH=$locpath")
  run_env+=("LC_ALL=$locale_name")
  have_locale "$locale_name" "$locpath" || echo "wine-run: locale $locale_name not available" >&2
fi
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  exec env "${run_env[@]}" xvfb-run -a -s "-screen 0 1024x768x24" wine "$exe" "$@"
fi
exec env "${run_env[@]}" wine "$exe" "$@"
