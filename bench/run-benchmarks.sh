#!/usr/bin/env bash
# Prints one table of what a pupil feels, the program beside the floor (the
# least Qt Widgets program) and each figure's target; nothing passes or fails.
#
# Times are given as instructions counted by callgrind, which come out the same
# on a busy machine and a quiet one: the start-up until registration is drawn
# and the whole process, floor beside program; every screen's first and later
# showing, on the offscreen platform and on xcb (the platform of a Linux
# desktop) under Xvfb. Memory is read without valgrind, from
# /proc/self/smaps_rollup, anonymous and file-backed apart, once every screen
# has been shown (the median of three runs).
#
# usage: bench/run-benchmarks.sh [BUILD_DIR]      (default: build)
# Needs valgrind, and xvfb-run for the xcb figures (make test installs both).
set -euo pipefail

build=${1:-build}
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
# Qt seeds its hashes afresh in every run; a fixed seed makes the counts repeat.
export QT_HASH_SEED=0
# What runs on this machine's own desktop must not change the figures.
unset DBUS_SESSION_BUS_ADDRESS DISPLAY WAYLAND_DISPLAY

for program in bench-floor bench-startup bench-screens; do
    if [ ! -x "$build/$program" ]; then
        echo "$build/$program is missing: build first (make test, or cmake --build $build)" >&2
        exit 1
    fi
done
for tool in valgrind xvfb-run; do
    if ! command -v "$tool" > /dev/null; then
        echo "$tool is missing (make test installs it)" >&2
        exit 1
    fi
done

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# count NAME [LAUNCHER...] -- PROGRAM: runs the program under callgrind (started
# by the launcher, if any) and writes $tmp/NAME.counts, one line per profile the
# program wrote: its instructions, then its label ("Program termination" for
# the part after the last one).
count() {
    local name=$1 launcher=()
    shift
    while [ "$1" != -- ]; do launcher+=("$1"); shift; done
    shift
    mkdir "$tmp/$name"
    "${launcher[@]}" valgrind --tool=callgrind --callgrind-out-file="$tmp/$name/profile" "$@" \
        > "$tmp/$name.out" 2> "$tmp/$name.err" || {
        cat "$tmp/$name.err" >&2
        exit 1
    }
    for profile in "$tmp/$name"/profile*; do
        awk '/^desc: Trigger: / { sub(/^desc: Trigger: (Client Request: )?/, ""); label = $0 }
             /^(summary|totals): / { total = $2 }
             END { print total, label }' "$profile"
    done > "$tmp/$name.counts"
}
# instructions NAME LABEL: the count of one profile; whole NAME: of all of them.
instructions() { awk -v l="$2" '{ c = $1; $1 = ""; if (substr($0, 2) == l) print c }' "$tmp/$1.counts"; }
whole() { awk '{ s += $1 } END { print s }' "$tmp/$1.counts"; }
# slowest NAME first|later: "instructions screen" of the costliest showing.
slowest() {
    awk -v k="$2" '$2 == k { print $1, $3 }' "$tmp/$1.counts" | sort -g | tail -1
}
mega() { awk -v n="$1" 'BEGIN { printf "%.1f M", n / 1e6 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f ×", a / b }'; }
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
mib() { awk -v k="$1" 'BEGIN { printf "%.1f MiB", k / 1024 }'; }
above() { awk -v a="$1" -v b="$2" 'BEGIN { printf "floor + %.1f MiB", (a - b) / 1024 }'; }

echo "Counting instructions (callgrind): start-up, then every screen offscreen and on xcb..." >&2
count floor -- "$build/bench-floor"
count startup -- "$build/bench-startup"
count screens -- "$build/bench-screens"
QT_QPA_PLATFORM=xcb count screens-xcb xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
    -- "$build/bench-screens"

echo "Reading memory (three runs each)..." >&2
memory() { sed -n "s/.*anonymous \([0-9]*\) KiB, file-backed \([0-9]*\) KiB.*/\1 \2/p"; }
for i in 1 2 3; do
    "$build/bench-floor" 2> /dev/null | memory >> "$tmp/floor.memory"
    "$build/bench-screens" 2> /dev/null | memory >> "$tmp/screens.memory"
done
alive=$(sed -n 's/^screens alive: \([0-9]*\).*/\1/p' "$tmp/screens.out")
anon() { awk '{ print $1 }' "$tmp/$1.memory" | median; }
file() { awk '{ print $2 }' "$tmp/$1.memory" | median; }
total() { awk '{ print $1 + $2 }' "$tmp/$1.memory" | median; }

# row CELL...: one row of the table, each cell padded to its column's width in
# characters (×, ≤ and – are one character, though more than one byte).
row() {
    local LC_ALL=C.UTF-8 widths=(52 9 9 17 16) line="|" cell i
    for i in "${!widths[@]}"; do
        cell=${@:i+1:1}
        line+=" $cell$(printf '%*s' $(( widths[i] - ${#cell} )) '') |"
    done
    echo "$line"
}
showing() { # showing NAME first|later PLATFORM TARGET
    local worst
    worst=$(slowest "$1" "$2")
    row "slowest $2 showing, $3 (${worst#* })" "–" "$(mega "${worst%% *}")" "–" "$4"
}

echo
echo "Instructions counted by callgrind; memory resident with all $alive screens alive:"
echo
row figure floor program "against the floor" target
printf '|%s|%s|%s|%s|%s|\n' "$(printf -- '-%.0s' {1..54})" "-----------" "-----------" \
    "-------------------" "------------------"
floor_drawn=$(instructions floor drawn)
startup_drawn=$(instructions startup drawn)
row "start-up, from main() until registration is drawn" "$(mega "$floor_drawn")" \
    "$(mega "$startup_drawn")" "$(ratio "$startup_drawn" "$floor_drawn")" "≤ 1.30 ×"
row "start-up, whole process" "$(mega "$(whole floor)")" "$(mega "$(whole startup)")" \
    "$(ratio "$(whole startup)" "$(whole floor)")" "≤ 1.25 ×"
showing screens first offscreen "≤ 50 M"
showing screens later offscreen "≤ 15 M"
showing screens-xcb first "xcb under Xvfb" "≤ 50 M"
showing screens-xcb later "xcb under Xvfb" "≤ 15 M"
row "memory, anonymous" "$(mib "$(anon floor)")" "$(mib "$(anon screens)")" \
    "$(above "$(anon screens)" "$(anon floor)")" "–"
row "memory, file-backed" "$(mib "$(file floor)")" "$(mib "$(file screens)")" \
    "$(above "$(file screens)" "$(file floor)")" "–"
row "memory, resident in all" "$(mib "$(total floor)")" "$(mib "$(total screens)")" \
    "$(above "$(total screens)" "$(total floor)")" "≤ floor + 16 MiB"
echo
for platform in screens screens-xcb; do
    awk -v p="$platform" '$2 == "first" && $1 > 50e6 { s = s " " $3 } $2 == "later" && $1 > 15e6 { t = t " " $3 }
        END { print p ": first showings over 50 M:" (s ? s : " none") "; later showings over 15 M:" (t ? t : " none") }' \
        "$tmp/$platform.counts"
done
