#!/usr/bin/env bash
# Renders the program's pictures from their SVG drawings.
#
#   tools/render-pictures.sh            # every picture listed in assets/pictures/sizes.txt
#   tools/render-pictures.sh mouse fan  # only the named ones (and the renders of their drawings)
#   tools/render-pictures.sh --check    # render nothing, only check the files
#
# For each row "name width height format" of assets/pictures/sizes.txt it renders
# assets/pictures/src/NAME.svg to assets/pictures/NAME.FORMAT at width x height and
# to assets/pictures/NAME@2x.FORMAT at twice that size. A row with a fifth
# column, "DRAWING-WxH W H format DRAWING", renders src/DRAWING.svg stretched to
# W x H (and twice that): the picture as a control stretched to that rectangle
# shows it, made once here instead of scaled down while the program runs.
#   jpg: baseline JPEG, quality 90, 8-bit sRGB, no alpha, no metadata.
#   bmp: 24-bit uncompressed BMP (BMP3), no alpha, on the drawing's own background;
#        the drawing uses crisp edges so the background colour stays exact.
#
# Needs (Debian packages): rsvg-convert (librsvg2-bin), convert and identify
# (imagemagick), the DejaVu Sans font (fonts-dejavu-core) for the few
# markings drawn as text, e.g. "BD-R" on the Blu-ray disc.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
dir=$root/assets/pictures
table=$dir/sizes.txt

missing=0
need() {
    if ! command -v "$1" >/dev/null 2>&1; then
        echo "render-pictures: '$1' not found; install the Debian package $2 (apt-get install $2)" >&2
        missing=1
    fi
}
need rsvg-convert librsvg2-bin
need convert imagemagick
need identify imagemagick
[ "$missing" = 0 ] || exit 1
if command -v fc-list >/dev/null 2>&1 && ! fc-list : family | grep "DejaVu Sans" >/dev/null; then
    echo "render-pictures: the DejaVu Sans font is missing; install the Debian package fonts-dejavu-core" >&2
    exit 1
fi
[ -f "$table" ] || { echo "render-pictures: $table is missing" >&2; exit 1; }

# Checks one rendered file: it decodes, has exactly the given size and the
# format the program expects. Prints a reason and fails otherwise.
check_file() {
    local file=$1 w=$2 h=$3 format=$4
    if [ ! -f "$file" ]; then
        echo "check: $file is missing" >&2
        return 1
    fi
    # a full decode, so that damaged image data is caught, not only the header
    if ! convert -regard-warnings "$file" null: 2>/dev/null; then
        echo "check: $file does not decode cleanly" >&2
        return 1
    fi
    local info
    if ! info=$(identify -format '%m %w %h %[channels] %z %[interlace]\n' "$file" 2>/dev/null | head -n 1); then
        echo "check: $file does not decode" >&2
        return 1
    fi
    local want
    case $format in
    jpg) want="JPEG $w $h srgb 8 None" ;;
    bmp) want="BMP3 $w $h srgb 8 None" ;;
    esac
    if [ "$info" != "$want" ]; then
        echo "check: $file is '$info', expected '$want'" >&2
        return 1
    fi
    if [ "$format" = bmp ]; then
        # 24 bits per pixel, no compression
        local bpp comp
        bpp=$(od -An -tu2 -j28 -N2 "$file" | tr -d ' ')
        comp=$(od -An -tu4 -j30 -N4 "$file" | tr -d ' ')
        if [ "$bpp" != 24 ] || [ "$comp" != 0 ]; then
            echo "check: $file has $bpp bits per pixel, compression $comp; expected 24 and 0" >&2
            return 1
        fi
    fi
}

# Checks that a drawing's own size and viewBox match its row in the table,
# so that rendering never stretches it.
check_svg() {
    local svg=$1 w=$2 h=$3 root
    root=$(tr '\n' ' ' <"$svg" | grep -o '<svg [^>]*>' | head -n 1)
    local attr
    for attr in "width=\"$w\"" "height=\"$h\"" "viewBox=\"0 0 $w $h\""; do
        case $root in
        *" $attr"*) ;;
        *)
            echo "check: $svg lacks $attr on its <svg> element" >&2
            return 1
            ;;
        esac
    done
}

# Checks a row that renders a drawing stretched to another size: its name
# must say which drawing and which size, as the program looks it up.
check_sized_name() {
    local name=$1 w=$2 h=$3 drawing=$4
    if [ "$name" != "$drawing-${w}x$h" ]; then
        echo "check: '$name' renders $drawing.svg at ${w}x$h and must be named $drawing-${w}x$h" >&2
        return 1
    fi
}

# check_row NAME W H DRAWING: the drawing at its own size, or a stretched render.
check_row() {
    if [ "$1" = "$4" ]; then
        check_svg "$dir/src/$4.svg" "$2" "$3"
    else
        check_sized_name "$@"
    fi
}

if [ "${1:-}" = --check ]; then
    status=0
    count=0
    while read -r name w h format drawing rest; do
        case $name in '' | '#'*) continue ;; esac
        check_row "$name" "$w" "$h" "${drawing:-$name}" || status=1
        check_file "$dir/$name.$format" "$w" "$h" "$format" || status=1
        check_file "$dir/$name@2x.$format" $((w * 2)) $((h * 2)) "$format" || status=1
        count=$((count + 2))
    done <"$table"
    [ "$status" = 0 ] && echo "check: all $count pictures are as listed in $table"
    exit $status
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Renders one SVG to one output file at an exact size.
render() {
    local svg=$1 w=$2 h=$3 format=$4 out=$5
    local png=$tmp/render.png
    rsvg-convert --width "$w" --height "$h" --format png --output "$png" "$svg"
    case $format in
    jpg)
        convert "$png" -background white -alpha remove -alpha off \
            -colorspace sRGB -type TrueColor -depth 8 -strip \
            -interlace none -sampling-factor 1x1 -quality 90 "jpg:$out"
        ;;
    bmp)
        convert "$png" -alpha off -type TrueColor -depth 8 -strip \
            -compress none "bmp3:$out"
        ;;
    *)
        echo "render-pictures: unknown format '$format' for $svg" >&2
        return 1
        ;;
    esac
    check_file "$out" "$w" "$h" "$format"
}

declare -A wanted=()
for name in "$@"; do wanted[$name]=1; done

status=0
declare -A found=()
while read -r name w h format drawing rest; do
    case $name in '' | '#'*) continue ;; esac
    drawing=${drawing:-$name}
    if [ $# -gt 0 ] && [ -z "${wanted[$name]:-}" ] && [ -z "${wanted[$drawing]:-}" ]; then continue; fi
    found[$name]=1
    found[$drawing]=1
    svg=$dir/src/$drawing.svg
    if [ ! -f "$svg" ]; then
        echo "render-pictures: no drawing $svg for '$name'" >&2
        status=1
        continue
    fi
    check_row "$name" "$w" "$h" "$drawing" || { status=1; continue; }
    render "$svg" "$w" "$h" "$format" "$dir/$name.$format" || status=1
    render "$svg" $((w * 2)) $((h * 2)) "$format" "$dir/$name@2x.$format" || status=1
    echo "$name.$format ${w}x${h}, $name@2x.$format $((w * 2))x$((h * 2))"
done <"$table"

for name in "$@"; do
    if [ -z "${found[$name]:-}" ]; then
        echo "render-pictures: '$name' is not in $table" >&2
        status=1
    fi
done

# A drawing without a row in the table would silently never be rendered.
for svg in "$dir"/src/*.svg; do
    name=$(basename "$svg" .svg)
    if ! grep -Eq "^${name}[[:space:]]" "$table"; then
        echo "render-pictures: $svg has no row in $table" >&2
        status=1
    fi
done

exit $status
