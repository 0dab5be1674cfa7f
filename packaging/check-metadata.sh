#!/usr/bin/env bash
# check-metadata.sh CMAKE BUILD_DIR SCRATCH PROGRAM
# Installs the menu entry, the icons and the AppStream metainfo into a scratch
# tree as a package lays them out, then runs the freedesktop validators on it
# and checks that the entry's icon and command are the ones installed.
set -euo pipefail
cmake=$1 build=$2 tree=$3 program=$4

missing=()
command -v desktop-file-validate >/dev/null || missing+=("desktop-file-validate (Debian package desktop-file-utils)")
command -v appstreamcli >/dev/null || missing+=("appstreamcli (Debian package appstream)")
if ((${#missing[@]})); then
    printf 'SKIP: missing %s\n' "${missing[@]}"
    exit 77
fi

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

rm -rf "$tree"
"$cmake" --install "$build" --component desktop --prefix "$tree/usr" >/dev/null
share=$tree/usr/share

shopt -s nullglob
desktops=("$share"/applications/*.desktop)
metainfos=("$share"/metainfo/*.metainfo.xml)
[[ ${#desktops[@]} -eq 1 ]] || { echo "FAIL: expected one .desktop file, found ${#desktops[@]}"; exit 1; }
[[ ${#metainfos[@]} -eq 1 ]] || { echo "FAIL: expected one metainfo file, found ${#metainfos[@]}"; exit 1; }
desktop=${desktops[0]}
metainfo=${metainfos[0]}

# desktop-file-validate exits 0 on hints and warnings; any message counts here.
out=$(desktop-file-validate "$desktop" 2>&1) || true
if [[ -n $out ]]; then
    fail "desktop-file-validate $(basename "$desktop")"
    echo "$out"
else
    echo "desktop-file-validate $(basename "$desktop"): ok"
fi

# AppStream 1.0 (Debian 13) asks for a home page, which a build without
# ARCH_HOMEPAGE has none to name: there, and only for that, its warning counts
# as a note. AppStream 0.16 (Debian 12) neither asks nor knows the warning.
overrides=()
if ! grep -q '<url type="homepage">' "$metainfo" &&
   [[ $(appstreamcli --version | sed -n 's/.*version: *\([0-9]*\)\..*/\1/p') -ge 1 ]]; then
    overrides=(--override=url-homepage-missing=info)
fi
if appstreamcli validate --no-net --pedantic "${overrides[@]}" "$metainfo"; then :; else
    fail "appstreamcli validate $(basename "$metainfo")"
fi
# The tree check also ties the metainfo's launchable to the installed entry.
if appstreamcli validate-tree --no-net "${overrides[@]}" "$tree/usr"; then :; else fail "appstreamcli validate-tree"; fi

# A key of the entry itself (the lines before its actions), and of an action.
entry() { sed -n "1,/^\[Desktop Action /s/^$1=//p" "$desktop" | head -n1; }
action() { sed -n "/^\[Desktop Action $1\]/,/^\[/s/^$2=//p" "$desktop" | head -n1; }

[[ $(entry Exec) == "$program" ]] || fail "Exec is '$(entry Exec)', the program is '$program'"
[[ $(entry Name) == "Архитектура компьютера" ]] || fail "Name is '$(entry Name)'"

# The teacher's report, from the entry's menu (the desktop's right click or
# jump list): the report of the journal the settings name.
[[ ";$(entry Actions)" == *";report;"* ]] || fail "Actions is '$(entry Actions)', without report"
[[ $(action report Exec) == "$program --report" ]] ||
    fail "the report's Exec is '$(action report Exec)', expected '$program --report'"
[[ $(action report Name) == "Отчёт по журналу результатов" ]] ||
    fail "the report's Name is '$(action report Name)'"

icon=$(entry Icon)
[[ -f $share/icons/hicolor/scalable/apps/$icon.svg ]] || fail "no scalable icon $icon.svg"
for size in 16 32 48 64 128 256; do
    png=$share/icons/hicolor/${size}x${size}/apps/$icon.png
    if [[ ! -f $png ]]; then
        fail "no ${size}x${size} icon $icon.png"
        continue
    fi
    # Width and height are the big-endian words at byte 16 of the PNG header.
    read -r w h < <(od -An -tu1 -j16 -N8 "$png" |
        awk '{ print ($1*16777216 + $2*65536 + $3*256 + $4), ($5*16777216 + $6*65536 + $7*256 + $8) }')
    [[ $w == "$size" && $h == "$size" ]] || fail "$icon.png in ${size}x${size} is ${w}x${h}"
done

if ((failures)); then
    echo "$failures check(s) failed"
    exit 1
fi
echo "menu entry, icons and metainfo: ok"
