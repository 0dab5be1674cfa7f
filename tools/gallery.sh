#!/usr/bin/env bash
# gallery.sh [BUILD_DIR]
# Renders every screen with BUILD_DIR/screen-dump (default: build) into
# docs/screens/NAME.png and writes docs/screens/README.md, the gallery: the
# screens grouped as the program opens them, each with its name and a caption.
#
# Needs (Debian package): jq.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
[[ $build = /* ]] || build=$root/$build
dump=$build/screen-dump
out=$root/docs/screens

[[ -x $dump ]] || { echo "gallery: $dump not found; build the project first" >&2; exit 1; }
command -v jq >/dev/null || { echo "gallery: 'jq' not found; install the Debian package jq" >&2; exit 1; }

# Section headings start with '#'; other rows are NAME|caption.
read -r -d '' sections <<'EOF' || true
# Registration and main menu
f0|Registration: surname and name, class number and letter
f1|The main menu: the bus-modular structure of a computer, every block a button
# Category menus
VVOD|Input devices
VUVOD|Output devices
KEEP|Storage devices
PEREDACHA|Transfer devices
# Architecture topics
CP|The central processor
OZU|The main memory
ШИНЫ|The data, address and control buses
# Input devices
MOUSE1|Mouse
TRAKBOL|Trackball
SENSOR|Touch screen
KLAVA|Keyboard
SKANER|Scanner
TOUCHPAD|Touchpad
JOYSTICK|Joystick
MICRO|Microphone
TVTUNER|TV tuner
CAMERA|Camcorder and still camera
# Output devices
MONITOR|Monitor
PROEKTOR|Projector
KOLONKI|Loudspeakers
PRINTER|Printer
PLOTTER|Plotter
# Storage devices
DISKETA|Floppy disk
CD|CD
DVD|DVD
BLURAY|Blu-ray disc
HDD|Hard disk
FLASH|Flash memory
HDDVD|HD DVD
# Transfer devices
MODEM|Modem
SETEVA|Network card
BLUETOOTH|Bluetooth
IP|Infrared port
WI|Wi-Fi
USB|USB
# Test 1
test1|The questionnaire: seven questions
two|Result: mark 2
Three|Result: mark 3
Four|Result: mark 4
five|Result: mark 5
# Test 2
Test2|The board: drag each device into the band of its class
two2|Result: mark 2
three2|Result: mark 3
four2|Result: mark 4
five2|Result: mark 5
EOF

scratch=$(mktemp -d)
trap 'rm -rf "$scratch" "$out/README.md.new"' EXIT
"$dump" "$scratch" >/dev/null

mapfile -t dumped < <(jq -r '.[].name' "$scratch/screens.json")
declare -A caption_of
for name in "${dumped[@]}"; do
    caption_of[$name]=$(jq -r --arg n "$name" '.[] | select(.name == $n) | .caption' "$scratch/screens.json")
done

mkdir -p "$out"
rm -f "$out"/*.png
{
    echo "# Screens"
    echo
    echo "All ${#dumped[@]} screens of the program as a pupil first sees them, written by"
    echo "\`tools/gallery.sh\` with \`screen-dump\`. Each heading gives the screen's name and,"
    echo "in quotes, its window title. The result screens show a sample pupil, Иванов Иван,"
    echo "with a score that earns their mark."
    declare -A listed
    while IFS= read -r row; do
        [[ -n $row ]] || continue
        if [[ $row == '#'* ]]; then
            printf '\n#%s\n' "$row"
            continue
        fi
        name=${row%%|*}
        text=${row#*|}
        if [[ ! -f $scratch/$name.png ]]; then
            echo "gallery: screen-dump made no $name.png" >&2
            exit 1
        fi
        cp "$scratch/$name.png" "$out/$name.png"
        listed[$name]=1
        title=${caption_of[$name]}
        printf '\n### %s%s\n\n%s\n\n![%s: %s](%s.png)\n' \
            "$name" "${title:+ — «$title»}" "$text" "$name" "$text" "$name"
    done <<<"$sections"
    # A screen that the table above does not know yet still gets its picture.
    others=()
    for name in "${dumped[@]}"; do
        [[ -n ${listed[$name]:-} ]] || others+=("$name")
    done
    if ((${#others[@]})); then
        printf '\n## Other screens\n'
        for name in "${others[@]}"; do
            echo "gallery: $name has no caption in tools/gallery.sh" >&2
            cp "$scratch/$name.png" "$out/$name.png"
            title=${caption_of[$name]}
            printf '\n### %s%s\n\n![%s](%s.png)\n' "$name" "${title:+ — «$title»}" "$name" "$name"
        done
    fi
} >"$out/README.md.new"
mv "$out/README.md.new" "$out/README.md"
# The teacher's report as chromium shows it, from the report test's last run.
if [[ -f $build/tests/journal/report.png ]]; then
    cp "$build/tests/journal/report.png" "$root/docs/report.png"
fi
echo "gallery: $(ls "$out"/*.png | wc -l) screens in ${out#"$root"/}/"
