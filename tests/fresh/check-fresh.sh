#!/usr/bin/env bash
# A newcomer on a fresh Debian machine. Makes a clean Debian root (minbase) in WORK-DIR, copies
# the source tree into a new user's home and there types the README's commands:
#   1. `./run demo` without root or sudo: it must name every missing package, print the command
#      that installs them and stop;
#   2. with sudo: `./run demo` in full (the packages installed, the demo built and run);
#   3. `./run test` in full (its packages installed, every test built and run); with
#      --setup-only only its set-up: the package check and install, and the configure of every
#      target.
# Prints how long each step took. Root only (debootstrap, chroot, mounts). The mirror is the
# one this machine's own apt sources name for the suite.
#   tests/fresh/check-fresh.sh WORK-DIR [--setup-only]
set -euo pipefail
src=$(cd "$(dirname "$0")/../.." && pwd)
[ $# -ge 1 ] || { echo "usage: $0 WORK-DIR [--setup-only]" >&2; exit 2; }
work=$1
full=1
[ "${2:-}" = --setup-only ] && full=0
suite=${TOLVAREN_FRESH_SUITE:-bookworm}

if [ "$(id -u)" != 0 ]; then
  echo "fresh: needs root (debootstrap, chroot)" >&2
  exit 2
fi

started=$SECONDS
step_started=$SECONDS
step() {
  echo "fresh: $1 ($((SECONDS - step_started)) s)"
  step_started=$SECONDS
}

"$src/tools/debian-packages.sh" fresh

# The first deb source for the suite: one-line entries of *.list, then deb822 stanzas of *.sources.
mirror_for() {
  local file
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] || continue
    sed -e 's/#.*//' -e 's/\[[^]]*\]//' "$file" | awk -v s="$1" '$1 == "deb" && $3 == s { print $2; exit }'
  done
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    awk -v s="$1" 'BEGIN { RS = "" }
      {
        types = ""; uris = ""; suites = ""; enabled = "yes"
        n = split($0, lines, "\n")
        for (i = 1; i <= n; i++) {
          line = lines[i]
          if (line ~ /^#/) continue
          key = tolower(line); sub(/:.*/, "", key)
          value = line; sub(/^[^:]*:[ \t]*/, "", value)
          if (key == "types") types = value
          else if (key == "uris") uris = value
          else if (key == "suites") suites = value
          else if (key == "enabled") enabled = tolower(value)
        }
        if (enabled == "no" || (" " types " ") !~ / deb /) next
        if ((" " suites " ") ~ (" " s " ")) { split(uris, u, /[ \t]+/); print u[1]; exit }
      }' "$file"
  done
}
mirror=$(mirror_for "$suite" | head -n 1)
if [ -z "$mirror" ]; then
  echo "fresh: this machine's apt sources name no mirror for $suite" >&2
  exit 1
fi

mkdir -p "$work"
work=$(cd "$work" && pwd)
root=$work/root

mounted=()
unmount_all() {
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount "${mounted[i]}" 2>/dev/null || umount -l "${mounted[i]}" 2>/dev/null || true
  done
  mounted=()
}
trap unmount_all EXIT
trap 'exit 1' INT TERM HUP

# A root left by an earlier run goes, after whatever is still mounted in it; --one-file-system
# keeps rm out of anything that could not be unmounted.
if [ -d "$root" ]; then
  while read -r point; do
    umount -l "$point" 2>/dev/null || true
  done < <(awk -v r="$root/" 'index($2, r) == 1 { print $2 }' /proc/mounts | sort -r)
  rm -rf --one-file-system "$root"
fi

echo "fresh: Debian $suite (minbase) from $mirror"
debootstrap --variant=minbase "$suite" "$root" "$mirror" >"$work/debootstrap.log" 2>&1 || {
  tail -n 30 "$work/debootstrap.log"
  echo "fresh: debootstrap failed"
  exit 1
}
step "debootstrap"

cp /etc/resolv.conf "$root/etc/resolv.conf"
# One a line: a mount that fails stops the run (an && list would not), and the trap takes
# down those made before it.
mount -t proc proc "$root/proc"
mounted+=("$root/proc")
mount --bind /dev "$root/dev"
mounted+=("$root/dev")
mount --bind /dev/pts "$root/dev/pts"
mounted+=("$root/dev/pts")

inside() {
  env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root TERM=dumb chroot "$root" "$@"
}
as_newcomer() {
  inside runuser -l newcomer -c "cd tolvaren && $1"
}

inside useradd -m -s /bin/bash newcomer
home=$root/home/newcomer
mkdir -p "$home/tolvaren"
# The files a clone has, as they are in the work tree; without git, the tree less its build folders.
if git -C "$src" rev-parse --show-toplevel >/dev/null 2>&1; then
  (cd "$src" && git ls-files -z --cached --others --exclude-standard | tar -c --null -T - --ignore-failed-read -f - 2>/dev/null) | tar -x -C "$home/tolvaren"
else
  tar -c -C "$src" --exclude='./build*' --exclude=./.git -f - . | tar -x -C "$home/tolvaren"
fi
inside chown -R newcomer:newcomer /home/newcomer/tolvaren
step "the source tree copied in"

# 1. No root and no sudo yet.
status=0
as_newcomer "./run demo" >"$work/no-sudo.log" 2>&1 || status=$?
cat "$work/no-sudo.log"
if [ "$status" = 0 ]; then
  echo "fresh: ./run demo went on without root or sudo"
  exit 1
fi
line=$(grep '^    sudo apt-get install ' "$work/no-sudo.log" || true)
for name in $("$src/tools/debian-packages.sh" --list demo); do
  case " $line " in
    *" $name "*) ;;
    *) echo "fresh: the printed command does not install $name"; exit 1 ;;
  esac
done
step "./run demo without root or sudo: stopped ($status), the command printed"

# The machine's owner gives the newcomer sudo.
inside env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends sudo >"$work/sudo.log" 2>&1 || {
  tail -n 30 "$work/sudo.log"
  echo "fresh: sudo not installed"
  exit 1
}
echo "newcomer ALL=(ALL) NOPASSWD: ALL" >"$root/etc/sudoers.d/newcomer"
chmod 0440 "$root/etc/sudoers.d/newcomer"
step "sudo installed for the newcomer"

# 2. The demo.
status=0
as_newcomer "./run demo" >"$work/demo.log" 2>&1 || status=$?
grep -E '^debian-packages:|^Demo ' "$work/demo.log" || true
if [ "$status" != 0 ]; then
  tail -n 40 "$work/demo.log"
  echo "fresh: ./run demo failed ($status)"
  exit 1
fi
[ -f "$home/tolvaren/build/demo/overview.png" ] || { echo "fresh: the demo wrote no overview.png"; exit 1; }
step "./run demo"

# 3. The tests.
if [ "$full" = 1 ]; then
  as_newcomer "./run test" >"$work/test.log" 2>&1 || { tail -n 60 "$work/test.log"; echo "fresh: ./run test failed"; exit 1; }
  grep -E '^debian-packages:|tests passed|tests failed' "$work/test.log" || true
  step "./run test"
else
  as_newcomer "tools/debian-packages.sh test && cmake --preset default" >"$work/test-setup.log" 2>&1 || {
    tail -n 60 "$work/test-setup.log"
    echo "fresh: the test command's set-up failed"
    exit 1
  }
  grep -E '^debian-packages:|^-- (Configuring|Generating) done|^-- Build files' "$work/test-setup.log" || true
  step "./run test's set-up: packages and the configure of every target"
fi

echo "fresh: done in $((SECONDS - started)) s"
