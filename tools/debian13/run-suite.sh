#!/usr/bin/env bash
# Runs the Qt 6 suite on Debian 13 ("trixie") as a new user's machine has it:
# a minimal Debian 13 root made with mmdebstrap, with only git and make added,
# a fresh clone of this checkout's HEAD in it, and `make test-qt6` there, in a
# session with no locale set (as a fresh system has it).
#
#   tools/debian13/run-suite.sh [ROOT]
#
# ROOT (default /var/cache/computer-architecture/debian13) is made once and
# kept: later runs on the same machine find there the packages the first run's
# make installed, and only clone, build and test. Delete ROOT for a run from
# nothing. Needs root (mounts and chroot); installs mmdebstrap when missing.
set -euo pipefail

root=${1:-/var/cache/computer-architecture/debian13}
src=$(git -C "$(dirname "$0")/../.." rev-parse --show-toplevel)
mirror=http://deb.debian.org/debian
clone=/root/computer-architecture

if [ "$(id -u)" != 0 ]; then
    echo "run-suite.sh: needs root (it mounts and chroots)" >&2
    exit 2
fi

# One run at a time in a root.
mkdir -p "$(dirname "$root")"
exec 9> "$root.lock"
flock 9

if [ ! -f "$root/.made" ]; then
    if ! command -v mmdebstrap > /dev/null; then
        apt-get update
        DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends mmdebstrap
    fi
    echo "Making a minimal Debian 13 root in $root"
    rm -rf "$root"
    mmdebstrap --variant=minbase --include=git,make trixie "$root" \
        "deb $mirror trixie main" \
        "deb $mirror trixie-updates main" \
        "deb $mirror-security trixie-security main"
    touch "$root/.made"
fi

# The root's hosts and name servers are the machine's, as on an installed system.
cp /etc/resolv.conf "$root/etc/resolv.conf"

rm -rf "$root$clone"
git clone -q "$src" "$root$clone"
echo "Debian $(cat "$root/etc/debian_version") in $root, $(git -C "$root$clone" log -1 --format='%h %s')"

# The mounts live in a mount namespace of their own: they go when the run ends,
# however it ends.
exec unshare --mount --propagation private --fork -- bash -c '
    set -e
    root=$1 clone=$2
    # The root is a mount of its own, as on an installed system: a test that
    # makes its own mount namespace inside (installed_journal) needs / to be one.
    mount --bind "$root" "$root"
    mount -t proc proc "$root/proc"
    mount -t sysfs sysfs "$root/sys"
    mount -t devpts -o newinstance,ptmxmode=0666 devpts "$root/dev/pts"
    mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm"
    mount -t tmpfs -o mode=1777 tmpfs "$root/tmp"
    exec chroot "$root" /usr/bin/env -i HOME=/root TERM=dumb \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        CI="${CI:-}" \
        make -C "$clone" test-qt6
' run-suite "$root" "$clone"
