#!/usr/bin/env bash
# Runs the floor (the least Qt Widgets program) and the program's start-up side
# by side several times on the offscreen platform, then the screens benchmark
# a few times, and prints one table: floor beside program, medians, ratios to
# the floor measured in the same run, and the target of every figure.
#
# usage: bench/run-benchmarks.sh [BUILD_DIR] [RUNS] [SCREEN_RUNS]   (defaults: build, 9, 3)
# With INSTRUCTIONS=1 (and valgrind installed) it also counts the instructions
# of one start-up and one floor run: unlike times, counts do not change with
# the machine's load.
set -euo pipefail

build=${1:-build}
runs=${2:-9}
screen_runs=${3:-3}
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}

for program in bench-floor bench-startup bench-screens; do
    if [ ! -x "$build/$program" ]; then
        echo "$build/$program is missing: build first (make test, or cmake --build $build)" >&2
        exit 1
    fi
done

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
# In-process time until the window is drawn, and the peak memory, from one line.
drawn() { sed -n 's/.* after \([0-9.]*\) ms.*/\1/p'; }
peak() { sed -n 's/.*peak memory \([0-9]*\) KiB.*/\1/p'; }
# Whole-process wall time in ms, loading of the libraries included.
wall() {
    local start end
    start=$(date +%s%N)
    "$@" > "$tmp/out" 2> /dev/null
    end=$(date +%s%N)
    echo $(( (end - start) / 1000 )) | awk '{ printf "%.2f\n", $1 / 1000 }'
}

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# One run of each first, so that both start from a warm disk cache.
"$build/bench-floor" > /dev/null 2>&1
"$build/bench-startup" > /dev/null 2>&1

# Floor and start-up alternate, so that both see the same load.
for i in $(seq "$runs"); do
    wall "$build/bench-floor" >> "$tmp/floor.wall"
    drawn < "$tmp/out" >> "$tmp/floor.drawn"
    peak < "$tmp/out" >> "$tmp/floor.peak"
    wall "$build/bench-startup" >> "$tmp/startup.wall"
    drawn < "$tmp/out" >> "$tmp/startup.drawn"
    peak < "$tmp/out" >> "$tmp/startup.peak"
    sed -n 's/.*(\(.*\)).*/\1/p' "$tmp/out" > "$tmp/startup.parts.$i"
done

# Every screen's first and later showing, drawn completely; per screen the
# median over the runs.
for i in $(seq "$screen_runs"); do
    "$build/bench-screens" 2> /dev/null > "$tmp/screens.$i"
    peak < "$tmp/screens.$i" >> "$tmp/screens.peak"
done
awk '/ ms / && NF == 9 { print $1, $4, $8 }' "$tmp"/screens.* > "$tmp/showings"
: > "$tmp/screen.medians"
for name in $(awk '{ print $1 }' "$tmp/showings" | awk '!seen[$0]++'); do
    first=$(awk -v n="$name" '$1 == n { print $2 }' "$tmp/showings" | median)
    later=$(awk -v n="$name" '$1 == n { print $3 }' "$tmp/showings" | median)
    echo "$name $first $later" >> "$tmp/screen.medians"
done
slowest_first=$(sort -k2 -g "$tmp/screen.medians" | tail -1)
slowest_later=$(sort -k3 -g "$tmp/screen.medians" | tail -1)

floor_drawn=$(median < "$tmp/floor.drawn")
startup_drawn=$(median < "$tmp/startup.drawn")
floor_wall=$(median < "$tmp/floor.wall")
startup_wall=$(median < "$tmp/startup.wall")
floor_peak=$(median < "$tmp/floor.peak")
startup_peak=$(median < "$tmp/startup.peak")
screens_peak=$(median < "$tmp/screens.peak")
mib() { awk -v k="$1" 'BEGIN { printf "%.1f MiB", k / 1024 }'; }
above() { awk -v a="$1" -v b="$2" 'BEGIN { printf "floor + %.1f MiB", (a - b) / 1024 }'; }

echo "Medians of $runs start-up runs and $screen_runs screen runs (offscreen platform):"
echo
printf '| %-45s | %-9s | %-9s | %-22s | %-18s |\n' figure floor program "ratio to the floor" target
printf '|%s|%s|%s|%s|%s|\n' "$(printf -- '-%.0s' {1..47})" "-----------" "-----------" \
    "$(printf -- '-%.0s' {1..24})" "$(printf -- '-%.0s' {1..20})"
printf '| %-45s | %6.2f ms | %6.2f ms | %-22s | %-18s |\n' \
    "start-up, whole process until drawn (wall)" "$floor_wall" "$startup_wall" \
    "$(ratio "$startup_wall" "$floor_wall") ×" "≤ 1.15 ×"
printf '| %-45s | %6.2f ms | %6.2f ms | %-22s | %-18s |\n' \
    "from main() until registration is drawn" "$floor_drawn" "$startup_drawn" \
    "$(ratio "$startup_drawn" "$floor_drawn") ×" "≤ 1.30 ×"
printf '| %-45s | %-9s | %6.2f ms | %-22s | %-18s |\n' \
    "slowest first showing, drawn ($(echo "$slowest_first" | cut -d' ' -f1))" "–" \
    "$(echo "$slowest_first" | cut -d' ' -f2)" "–" "≤ 5 ms"
printf '| %-45s | %-9s | %6.2f ms | %-22s | %-18s |\n' \
    "slowest later showing, drawn ($(echo "$slowest_later" | cut -d' ' -f1))" "–" \
    "$(echo "$slowest_later" | cut -d' ' -f3)" "–" "≤ 1 ms"
printf '| %-45s | %-9s | %-9s | %-22s | %-18s |\n' "peak memory at start-up" \
    "$(mib "$floor_peak")" "$(mib "$startup_peak")" "$(above "$startup_peak" "$floor_peak")" "≤ floor + 3 MiB"
printf '| %-45s | %-9s | %-9s | %-22s | %-18s |\n' "peak memory with all 47 screens alive" \
    "$(mib "$floor_peak")" "$(mib "$screens_peak")" "$(above "$screens_peak" "$floor_peak")" "≤ floor + 12 MiB"
echo
echo "Start-up parts of the last run: $(cat "$tmp/startup.parts.$runs")"
awk '$2 > 5 { s = s " " $1 " " $2 } END { print "First showings over 5 ms:" (s ? s : " none") }' "$tmp/screen.medians"
awk '$3 > 1 { s = s " " $1 " " $3 } END { print "Later showings over 1 ms:" (s ? s : " none") }' "$tmp/screen.medians"

if [ "${INSTRUCTIONS:-0}" = 1 ] && command -v valgrind > /dev/null; then
    count() {
        valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 > /dev/null |
            sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
    }
    floor_ir=$(count "$build/bench-floor")
    startup_ir=$(count "$build/bench-startup")
    echo
    printf 'Instructions, whole process: floor %d, start-up %d (%s ×)\n' "$floor_ir" "$startup_ir" \
        "$(ratio "$startup_ir" "$floor_ir")"
fi
