#!/usr/bin/env bash
# Tries the README on a fresh, minimal Debian system: bootstraps one with
# debootstrap into a folder, makes a user with sudo there, clones the
# repository into the user's home and runs the README's commands as that user.
# Run as root. Safe to run again: a system that is already there is reused,
# the user is made only once, and the clone is brought to the branch's tip.
#
#   bash scripts/fresh-debian.sh [options] FOLDER
#
#   --release NAME   bookworm (Debian 12) or trixie (Debian 13, the default)
#   --repo SOURCE    the repository to clone: a folder or an address (default:
#                    the repository this script is in)
#   --branch NAME    the branch to clone (default: the one checked out in the
#                    folder given, or main for an address)
#   --jobs N         at most N processors for the build and the tests (the
#                    scripts build with one job per processor they see)
#   --package        after the tests, the README's install and package steps
#   --no-tests       only make the system, the user and the clone
#   --shell          a login shell as the user instead of the README commands
#   --run COMMAND    runs COMMAND (bash) as the user in the clone, instead of
#                    the README commands (under FRESH_WRAP and --jobs)
#   --mirror URL     the Debian mirror (default http://deb.debian.org/debian)
#
# The system's /proc, /sys, /dev, /dev/pts and a /dev/shm of its own are
# mounted while the script runs and unmounted on the way out. The README
# commands run in a clean environment (no variables of the calling shell).
# FRESH_WRAP, when set, is put before the command that builds and tests
# (e.g. FRESH_WRAP=/path/to/a/build/queue).
set -euo pipefail
# The whole script is one block, read before it runs: editing the file while
# it runs changes nothing.
{

release=trixie
repo=$(cd "$(dirname "$0")/.." && pwd)
branch=
jobs=
package=0
tests=1
shell=0
run=
mirror=http://deb.debian.org/debian
user=player
dir=

usage() { sed -n '2,/^set -euo/{/^set -euo/d;s/^# \{0,1\}//;p}' "$0" >&2; exit 2; }

while [ $# -gt 0 ]; do
  case "$1" in
    --release) release=$2; shift 2 ;;
    --repo) repo=$2; shift 2 ;;
    --branch) branch=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --package) package=1; shift ;;
    --no-tests) tests=0; shift ;;
    --shell) shell=1; shift ;;
    --run) run=$2; shift 2 ;;
    --mirror) mirror=$2; shift 2 ;;
    -h|--help) usage ;;
    -*) echo "fresh-debian: unknown option $1" >&2; usage ;;
    *) [ -z "$dir" ] || usage; dir=$1; shift ;;
  esac
done
[ -n "$dir" ] || usage
case "$release" in bookworm|trixie) ;; *) echo "fresh-debian: release bookworm or trixie" >&2; exit 2 ;; esac
if [ -n "$jobs" ] && ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
  echo "fresh-debian: --jobs takes a whole number" >&2; exit 2
fi
if [ "$(id -u)" -ne 0 ]; then
  echo "fresh-debian: run this as root (debootstrap, chroot and mount need it)" >&2; exit 1
fi
if [ -z "$branch" ]; then
  if [ -d "$repo" ]; then branch=$(git -C "$repo" rev-parse --abbrev-ref HEAD); else branch=main; fi
fi
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
log() { echo "fresh-debian: $*"; }

# 1. The system.
if [ ! -x "$dir/usr/bin/apt-get" ]; then
  if ! command -v debootstrap >/dev/null 2>&1; then
    log "installing debootstrap"
    apt-get update -q
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q debootstrap
  fi
  log "bootstrapping Debian $release (minimal, with sudo) into $dir"
  debootstrap --variant=minbase --include=sudo,ca-certificates "$release" "$dir" "$mirror"
  {
    echo "deb $mirror $release main"
    echo "deb $mirror $release-updates main"
    echo "deb ${mirror%/debian}/debian-security $release-security main"
  } > "$dir/etc/apt/sources.list"
fi
cp /etc/resolv.conf "$dir/etc/resolv.conf" 2>/dev/null || true
log "system: Debian $(cat "$dir/etc/debian_version")"

# 2. What a running system has mounted.
mounted=()
mount_at() {   # mount_at <target under $dir> <mount arguments...>
  local target=$dir$1; shift
  mkdir -p "$target"
  if ! mountpoint -q "$target"; then
    mount "$@" "$target"
    mounted=("$target" "${mounted[@]}")
  fi
}
unmount_all() {
  local m
  for m in "${mounted[@]}"; do umount "$m" || umount -l "$m" || true; done
}
trap unmount_all EXIT
mount_at /proc -t proc proc
mount_at /sys --bind /sys
mount_at /dev --bind /dev
mount_at /dev/pts --bind /dev/pts
mount_at /dev/shm -t tmpfs -o mode=1777,nosuid,nodev shm

in_root() { chroot "$dir" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin "$@"; }
as_user() {   # as_user <bash command>
  chroot "$dir" /usr/sbin/runuser -u "$user" -- /usr/bin/env -i \
    HOME="/home/$user" USER="$user" LOGNAME="$user" SHELL=/bin/bash \
    PATH=/usr/local/bin:/usr/bin:/bin TERM="${TERM:-dumb}" \
    /bin/bash -lc "cd ~ && $1"
}

# 3. A user with sudo.
if ! in_root id -u "$user" >/dev/null 2>&1; then
  log "making the user $user (sudo without a password)"
  in_root useradd -m -s /bin/bash "$user"
  echo "$user ALL=(ALL:ALL) NOPASSWD: ALL" > "$dir/etc/sudoers.d/$user"
  chmod 440 "$dir/etc/sudoers.d/$user"
fi

# 4. The repository. A folder is copied into the system as a bare repository
# (the clone inside cannot see the host's folders); an address is cloned
# from inside.
if [ -d "$repo" ]; then
  src=/srv/ridgewild.git
  rm -rf "$dir$src"
  git clone -q --bare --single-branch --branch "$branch" "$repo" "$dir$src"
  in_root chown -R "$user:$user" "$src"
else
  src=$repo
fi

if [ "$shell" = 1 ]; then
  chroot "$dir" /usr/sbin/runuser -l "$user"
  exit
fi

# The README: git first, then the clone.
log "as $user: git, then the clone of $branch"
as_user "sudo apt-get update -q && sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -q git"
as_user "set -e
if [ -d ridgewild/.git ]; then
  cd ridgewild && git fetch -q '$src' '$branch' && git checkout -q -B '$branch' FETCH_HEAD
else
  git clone -q --branch '$branch' '$src' ridgewild
fi
cd ~/ridgewild && git log -1 --format='fresh-debian: at %h %s'"

[ "$tests" = 1 ] || exit 0

wrap=()
[ -z "${FRESH_WRAP:-}" ] || read -r -a wrap <<< "$FRESH_WRAP"
if [ -n "$jobs" ]; then
  # The scripts build and test with one job per processor they see.
  [ "$jobs" -le "$(nproc)" ] || jobs=$(nproc)
  wrap+=(taskset -c "0-$((jobs - 1))")
fi

# The packages first, outside the wrapper: downloading is no build.
as_user "cd ~/ridgewild && bash scripts/setup.sh --tests"
command=${run:-bash scripts/test.sh}
log "as $user: $command"
rc=0
"${wrap[@]}" chroot "$dir" /usr/sbin/runuser -u "$user" -- /usr/bin/env -i \
  HOME="/home/$user" USER="$user" LOGNAME="$user" SHELL=/bin/bash \
  PATH=/usr/local/bin:/usr/bin:/bin TERM="${TERM:-dumb}" \
  /bin/bash -lc "cd ~/ridgewild && $command" || rc=$?
log "$command exited with $rc"

if [ "$package" = 1 ]; then
  log "as $user: install, package, uninstall"
  as_user "set -e; cd ~/ridgewild
cmake --install build --prefix ~/.local
(cd build && cpack -G DEB)
xargs rm -f < build/install_manifest.txt" || { prc=$?; log "the package steps exited with $prc"; [ "$rc" -ne 0 ] || rc=$prc; }
fi
exit "$rc"
}
