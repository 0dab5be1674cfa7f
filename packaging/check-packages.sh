#!/usr/bin/env bash
# check-packages.sh CPACK BUILD_DIR PACKAGING_BUILD_DIR SCRATCH PROGRAM
# Makes the Debian and RPM packages from the build into a scratch folder, then
# checks that lintian finds neither an error nor a warning in the .deb, that
# the .rpm holds the program, its menu entry, icons, metainfo and manual pages
# and states its Qt libraries, and shows what rpmlint says of it.
set -euo pipefail
cpack=$1 build=$2 installs=$3 out=$4 program=$5

missing=()
for tool in dpkg-deb lintian rpmbuild rpm; do
    command -v $tool >/dev/null || missing+=("$tool")
done
if ((${#missing[@]})); then
    echo "SKIP: missing ${missing[*]} (Debian packages dpkg-dev, lintian, rpm)"
    exit 77
fi

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

rm -rf "$out"
mkdir -p "$out"
# The packaging folder holds every install rule. Installed from there, CPack
# checks only that folder's targets are built (the test runs after the build)
# instead of the whole tree's, which takes far longer.
if ! "$cpack" --config "$build/CPackConfig.cmake" -G "DEB;RPM" -B "$out" \
    -D "CPACK_INSTALL_CMAKE_PROJECTS=$installs;$program;ALL;/" >"$out/cpack.log" 2>&1; then
    cat "$out/cpack.log"
    echo "FAIL: cpack"
    exit 1
fi
shopt -s nullglob
debs=("$out"/*.deb)
rpms=("$out"/*.rpm)
[[ ${#debs[@]} -eq 1 && ${#rpms[@]} -eq 1 ]] || { ls "$out"; echo "FAIL: expected one .deb and one .rpm"; exit 1; }
deb=${debs[0]} rpm_file=${rpms[0]}

# lintian: no error and no warning (notes and pedantic hints are shown, not counted).
report=$(lintian --no-cfg --display-info "$deb" 2>&1) || true
echo "lintian $(basename "$deb"):"
echo "${report:-  (nothing to report)}"
# lintian 2.122 (Debian 13) runs AppStream 1.0's validator on the metainfo,
# which warns when it names no home page, as a build without ARCH_HOMEPAGE has
# none to name. That warning alone is let through: the package's tree must
# pass the validator with it made a note.
counted=$report
if grep -q ' appstream-metadata-validation-failed' <<<"$report"; then
    tree=$out/deb-tree
    dpkg-deb -x "$deb" "$tree"
    if ! grep -qs '<url type="homepage">' "$tree"/usr/share/metainfo/*.metainfo.xml &&
       appstreamcli validate-tree --no-net --override=url-homepage-missing=info "$tree/usr"; then
        echo "  (the metainfo names no home page; AppStream's validator finds nothing else)"
        counted=$(grep -v ' appstream-metadata-validation-failed' <<<"$report" || true)
    fi
fi
if grep -qE '^[EW]: ' <<<"$counted"; then
    fail "lintian reports errors or warnings"
fi

listing=$(rpm -qpl "$rpm_file")
share=/usr/share
for file in /usr/bin/$program \
            $share/applications/$program.desktop \
            $share/icons/hicolor/scalable/apps/$program.svg \
            $share/icons/hicolor/{16x16,32x32,48x48,64x64,128x128,256x256}/apps/$program.png \
            $share/man/man1/$program.1.gz $share/man/ru/man1/$program.1.gz \
            $share/doc/$program/copyright; do
    grep -qxF "$file" <<<"$listing" || fail "the .rpm lacks $file"
done
grep -qE "^$share/metainfo/.+\.metainfo\.xml$" <<<"$listing" || fail "the .rpm lacks a metainfo file"
# The same files in both packages.
deb_files=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | sed -n 's|^\./|/|p' | grep -v '/$' | sort)
rpm_files=$(rpm -qp --qf '[%{FILEMODES:perms} %{FILENAMES}\n]' "$rpm_file" | sed -n 's/^-[^ ]* //p' | sort)
if [[ $deb_files != "$rpm_files" ]]; then
    fail "the .deb and the .rpm hold different files"
    diff <(echo "$deb_files") <(echo "$rpm_files") || true
fi
requires=$(rpm -qpR "$rpm_file")
grep -qE '^libQt[56]Widgets\.so\.[56]' <<<"$requires" || fail "the .rpm does not require Qt Widgets: $requires"
depends=$(dpkg-deb -f "$deb" Depends)
grep -qE 'libqt(6widgets6|5widgets5)' <<<"$depends" || fail "the .deb does not depend on Qt Widgets: $depends"

if command -v rpmlint >/dev/null; then
    echo "rpmlint $(basename "$rpm_file"):"
    rpmlint -c "$(dirname "$0")/rpmlint.toml" "$rpm_file" 2>&1 || true
fi

if ((failures)); then
    echo "$failures check(s) failed"
    exit 1
fi
echo "packages: ok"
