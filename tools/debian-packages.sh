#!/usr/bin/env bash
# The Debian packages each part of the build needs, in one place: ./run and .ci/run install
# from here. Tells which packages are missing, then installs only those: as root through
# apt-get, else through sudo; with neither it prints the command to run and fails.
#   tools/debian-packages.sh GROUP...         install what the groups need and is missing
#   tools/debian-packages.sh --list GROUP...  print the groups' packages, one a line
# Groups:
#   demo     the module, the reference host, the asset kit and the demo
#   test     demo, and every test program and benchmark of the default build
#   fuzz     the fuzz targets (clang with libFuzzer)
#   window   the host's interactive window and its test under a virtual display
#   imgui    the benchmarks' Dear ImGui peer
#   windows  the Windows build under Wine, its tests and the Microsoft-ABI host
#   fresh    the clean Debian root of tests/fresh
set -euo pipefail

packages_of() {
  case $1 in
    demo) echo cmake make g++ libfreetype-dev libfontconfig-dev libpng-dev fonts-wqy-zenhei ;;
    test) echo "$(packages_of demo)" libgtest-dev libgmock-dev libbenchmark-dev ;;
    fuzz) echo clang ;;
    window) echo libsdl2-dev xvfb xauth ;;
    imgui) echo libimgui-dev ;;
    windows) echo mingw-w64 wine wine32:i386 xvfb xauth googletest clang lld llvm locales fonts-wqy-zenhei ;;
    fresh) echo debootstrap ;;
    *) return 1 ;;
  esac
}

usage() {
  echo "usage: $0 [--list] GROUP...   (groups: demo test fuzz window imgui windows fresh)" >&2
  exit 2
}

list=0
if [ "${1:-}" = --list ]; then
  list=1
  shift
fi
[ $# -gt 0 ] || usage

wanted=()
# Wine runs its tests with what its packages recommend; elsewhere only what is named.
recommends=(--no-install-recommends)
for group in "$@"; do
  [ "$group" = windows ] && recommends=()
  names=$(packages_of "$group") || { echo "debian-packages: no group $group" >&2; usage; }
  for name in $names; do
    case " ${wanted[*]} " in *" $name "*) ;; *) wanted+=("$name") ;; esac
  done
done

if [ "$list" = 1 ]; then
  printf '%s\n' "${wanted[@]}"
  exit 0
fi

if ! command -v dpkg-query >/dev/null; then
  echo "debian-packages: not a Debian system; the build needs the equivalents of: ${wanted[*]}" >&2
  exit 0
fi

missing=()
for name in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$name" 2>/dev/null || true)
  [ "$status" = installed ] || missing+=("$name")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "debian-packages: missing: ${missing[*]}"

foreign=()
for name in "${missing[@]}"; do
  case $name in *:*) arch=${name#*:}; case " ${foreign[*]} " in *" $arch "*) ;; *) foreign+=("$arch") ;; esac ;; esac
done

as_root=()
if [ "$(id -u)" != 0 ]; then
  if ! command -v sudo >/dev/null; then
    echo "debian-packages: not root and no sudo; as root, run:"
    for arch in "${foreign[@]}"; do echo "    sudo dpkg --add-architecture $arch && sudo apt-get update"; done
    echo "    sudo apt-get install ${missing[*]}"
    exit 1
  fi
  as_root=(sudo)
fi

# apt-get's own lines go to a log, shown when it fails.
log=$(mktemp "${TMPDIR:-/tmp}/debian-packages.XXXXXX")
trap 'rm -f "$log"' EXIT
run() {
  if ! "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive "$@" >>"$log" 2>&1; then
    tail -n 30 "$log"
    echo "debian-packages: failed: ${as_root[*]} $*"
    echo "debian-packages: to install by hand: sudo apt-get install ${missing[*]}"
    exit 1
  fi
}
for arch in "${foreign[@]}"; do
  dpkg --print-foreign-architectures | grep -qx "$arch" || run dpkg --add-architecture "$arch"
done
echo "debian-packages: installing with ${as_root[*]:+${as_root[*]} }apt-get"
# Another install holding the lock is waited for.
wait_lock=(-o DPkg::Lock::Timeout=600)
# A source that cannot be reached leaves its old list; the install says if that matters.
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "${wait_lock[@]}" update -q >>"$log" 2>&1 || true
run apt-get "${wait_lock[@]}" install -y -q "${recommends[@]}" "${missing[@]}"
echo "debian-packages: installed ${missing[*]}"
