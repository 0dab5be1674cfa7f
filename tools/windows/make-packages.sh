#!/bin/bash
# Gathers the Windows program built in BUILD with what it needs to run (what
# Qt's deployment tool would gather: the Qt libraries it links, the windows
# platform plugin, the Windows style, the JPEG image plugin, the MinGW runtime)
# and writes, in OUT:
#   computer-architecture-VERSION-win64.zip    unpack and run
#   computer-architecture-VERSION-setup.exe    the installer (NSIS)
#   tools/windows/make-packages.sh BUILD OUT
# VERSION is the project's version, from BUILD's CMake cache.
set -euo pipefail

build=$(realpath "$1")
out=$(realpath -m "$2")
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || { echo "no project version in $build/CMakeCache.txt" >&2; exit 1; }
here=$(cd "$(dirname "$0")" && pwd)
source=$(cd "$here/../.." && pwd)
qt=${QT_WIN_PREFIX:-$HOME/.cache/computer-architecture/qt5-mingw64}
objdump=x86_64-w64-mingw32-objdump
runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
# Where the libraries a program links are looked for, in this order.
search=("$qt/bin" "$runtime" /usr/x86_64-w64-mingw32/lib)

name=computer-architecture-$version
stage=$out/$name-win64
rm -rf "$stage" "$stage.files.nsh"
mkdir -p "$stage"

# A file and, one after another, every library it links that is not Windows' own.
copy_with_libraries() {
    local file=$1 dest=$2 dll found dir
    mkdir -p "$dest"
    cp "$file" "$dest/"
    for dll in $($objdump -p "$file" | sed -n 's/^\s*DLL Name: //p'); do
        [ -e "$stage/$dll" ] && continue
        found=""
        for dir in "${search[@]}"; do
            if [ -f "$dir/$dll" ]; then found=$dir/$dll; break; fi
        done
        # Not among ours: a library of Windows itself (KERNEL32.dll, USER32.dll...).
        [ -n "$found" ] || continue
        copy_with_libraries "$found" "$stage"
    done
}

x86_64-w64-mingw32-strip -o "$build/computer-architecture.stripped.exe" "$build/computer-architecture.exe"
copy_with_libraries "$build/computer-architecture.stripped.exe" "$stage"
mv "$stage/computer-architecture.stripped.exe" "$stage/computer-architecture.exe"
rm "$build/computer-architecture.stripped.exe"
copy_with_libraries "$qt/plugins/platforms/qwindows.dll" "$stage/platforms"
copy_with_libraries "$qt/plugins/styles/qwindowsvistastyle.dll" "$stage/styles"
copy_with_libraries "$qt/plugins/imageformats/qjpeg.dll" "$stage/imageformats"
cp "$source/packaging/icons/computer-architecture.ico" "$stage/"
cp "$source/LICENSE" "$stage/LICENSE.txt"
for f in assets/fonts/OFL-ComicRelief.txt assets/fonts/OFL-PTSans.txt assets/pictures/LICENSES.md; do
    cp "$source/$f" "$stage/"
done

rm -f "$out/$name-win64.zip"
(cd "$out" && cmake -E tar cf "$name-win64.zip" --format=zip "$name-win64")

# What the uninstaller removes: every file installed, then the folders, deepest first.
(
    cd "$stage"
    find . -type f | sort | sed 's|^\./||; s|/|\\|g; s|.*|    Delete "$INSTDIR\\&"|'
    find . -mindepth 1 -type d | sort -r | sed 's|^\./||; s|/|\\|g; s|.*|    RMDir "$INSTDIR\\&"|'
) > "$stage.files.nsh"
makensis -V2 -DVERSION="$version" -DSTAGE="$stage" -DOUTFILE="$out/$name-setup.exe" \
    "$source/packaging/windows/installer.nsi"

ls -l "$out/$name-win64.zip" "$out/$name-setup.exe" | awk '{ printf "%s  %.1f MB\n", $NF, $5 / 1048576 }'
