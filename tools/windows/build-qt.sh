#!/bin/bash
# Builds Qt 5.15 for 64-bit Windows here, once, from Debian's own source of
# qtbase with Debian's MinGW-w64 cross compiler, and installs it into a cache
# folder outside the work tree (it survives `git clean`). Nothing prebuilt is
# downloaded: the compiler comes from Debian's packages, Qt from `apt-get source`
# with Qt's bundled zlib, libpng, libjpeg, FreeType, HarfBuzz and PCRE2.
#
# Only what the program and its tests use is built: QtCore, QtGui, QtWidgets,
# QtTest, the windows and offscreen platform plugins, the Windows style and the
# image formats the program reads: networking, SQL, XML, D-Bus, printing and
# OpenGL are switched off.
#
#   QT_WIN_PREFIX  where Qt is installed (~/.cache/computer-architecture/qt5-mingw64)
#   QT_WIN_WORK    where the source is unpacked and built (QT_WIN_PREFIX-work);
#                  it can be removed once Qt is installed
#   JOBS           parallel compile jobs (2)
#
# Run it under `nice -n 19` on a shared machine: it takes about half an hour on
# two cores.
set -euo pipefail

QT_WIN_PREFIX=${QT_WIN_PREFIX:-$HOME/.cache/computer-architecture/qt5-mingw64}
QT_WIN_WORK=${QT_WIN_WORK:-$QT_WIN_PREFIX-work}
JOBS=${JOBS:-2}
SUDO=$([ "$(id -u)" = 0 ] || echo sudo)

if [ -f "$QT_WIN_PREFIX/.built" ]; then
    echo "Qt for Windows is already in $QT_WIN_PREFIX"
    exit 0
fi
start=$(date +%s)

# Debian's MinGW-w64 with POSIX threads (Qt needs std::thread and std::mutex),
# dpkg-dev for `apt-get source`, perl and python3 for Qt's configure.
packages="g++-mingw-w64-x86-64-posix dpkg-dev perl python3 make"
missing=""
for p in $packages; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing="$missing $p"
done
need_update=""
[ -n "$missing" ] && need_update=yes

# `apt-get source` needs the source lists; add them for bookworm when they are off.
if ! grep -rqsE '^(deb-src |Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    echo "Enabling Debian's source lists in /etc/apt/sources.list.d/debian-src.sources"
    $SUDO tee /etc/apt/sources.list.d/debian-src.sources >/dev/null <<'LIST'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
LIST
    need_update=yes
fi
if [ -n "$need_update" ]; then
    $SUDO apt-get -o DPkg::Lock::Timeout=900 update -q
fi
if [ -n "$missing" ]; then
    echo "Installing:$missing"
    $SUDO apt-get -o DPkg::Lock::Timeout=900 install -y -q $missing
fi
# The cross compiler with POSIX threads is the one to use.
CROSS=x86_64-w64-mingw32-
command -v ${CROSS}g++-posix >/dev/null

mkdir -p "$QT_WIN_WORK"
cd "$QT_WIN_WORK"
src=$(find . -maxdepth 1 -type d -name 'qtbase-opensource-src-5.15*' | head -n 1)
if [ -z "$src" ]; then
    echo "Fetching Debian's source of qtbase"
    apt-get source -q qtbase-opensource-src
    src=$(find . -maxdepth 1 -type d -name 'qtbase-opensource-src-5.15*' | head -n 1)
fi
[ -n "$src" ] || { echo "no qtbase 5.15 source was fetched" >&2; exit 1; }
src=$QT_WIN_WORK/${src#./}

# qmake's win32-g++ mkspec calls x86_64-w64-mingw32-g++; Debian names the POSIX
# threads compiler x86_64-w64-mingw32-g++-posix. A folder of plain names in
# front of PATH points at the POSIX ones.
mkdir -p "$QT_WIN_WORK/bin"
for tool in gcc g++; do
    ln -sf "$(command -v ${CROSS}${tool}-posix)" "$QT_WIN_WORK/bin/${CROSS}${tool}"
done
export PATH=$QT_WIN_WORK/bin:$PATH

build=$QT_WIN_WORK/build
mkdir -p "$build"
cd "$build"
if [ ! -f "$build/.configured" ]; then
    # The tablet header wintab.h is not in Debian's source: without
    # -no-feature-tabletevent the windows platform plugin does not compile.
    # MAKEFLAGS: configure builds qmake with make, one file at a time otherwise.
    MAKEFLAGS=-j"$JOBS" "$src/configure" -xplatform win32-g++ -device-option CROSS_COMPILE=$CROSS \
        -prefix "$QT_WIN_PREFIX" -release -opensource -confirm-license \
        -nomake examples -nomake tests -no-opengl \
        -qt-zlib -qt-libpng -qt-libjpeg -qt-freetype -qt-harfbuzz -qt-pcre \
        -no-icu -no-dbus -no-feature-sql -no-feature-tabletevent \
        -no-feature-network -no-feature-concurrent -no-feature-xml \
        -no-feature-printer -no-direct2d -no-vulkan
    touch "$build/.configured"
fi

# With networking, SQL, XML, D-Bus, printing and OpenGL switched off, qtbase
# builds only QtCore, QtGui, QtWidgets, QtTest, their tools and plugins.
make -j"$JOBS"
make install
touch "$QT_WIN_PREFIX/.built"
end=$(date +%s)
echo "Qt for Windows installed in $QT_WIN_PREFIX in $(( (end - start) / 60 )) min $(( (end - start) % 60 )) s"
