#!/usr/bin/env bash
# Puts every 1x picture of assets/pictures into one overview image,
# assets/pictures/contact-sheet.png, each labelled with its file name,
# to look the whole set over at a glance. Each drawing is there once: its
# renders stretched to a control's rectangle are left out.
#
# Needs (Debian package): montage (imagemagick).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
dir=$root/assets/pictures

command -v montage >/dev/null 2>&1 || {
    echo "contact-sheet: 'montage' not found; install the Debian package imagemagick" >&2
    exit 1
}

cd "$dir"
files=()
while read -r name _ _ format drawing _; do
    case $name in '' | '#'*) continue ;; esac
    [ -z "$drawing" ] || continue
    if [ -f "$name.$format" ]; then
        files+=("$name.$format")
    else
        echo "contact-sheet: $name.$format not rendered yet (run tools/render-pictures.sh)" >&2
    fi
done <sizes.txt
[ ${#files[@]} -gt 0 ] || { echo "contact-sheet: nothing to show" >&2; exit 1; }

montage -label '%f (%wx%h)' "${files[@]}" \
    -tile 6x -geometry '540x500>+8+8' -background '#d8d8d8' -pointsize 14 \
    -depth 8 -strip contact-sheet.png
echo "contact-sheet: $dir/contact-sheet.png (${#files[@]} pictures)"
