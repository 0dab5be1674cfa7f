#!/usr/bin/env bash
# Runs the floor (the least Qt Widgets program) and the program's start-up side
# by side several times on the offscreen platform, then the screens benchmark,
# and prints the figures with the targets beside them.
#
# usage: bench/run-benchmarks.sh [BUILD_DIR] [RUNS]     (defaults: build, 9)
set -euo pipefail

build=${1:-build}
runs=${2:-9}
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}

for program in bench-floor bench-startup bench-screens; do
    if [ ! -x "$build/$program" ]; then
        echo "$build/$program is missing: build first (make test, or cmake --build $build)" >&2
        exit 1
    fi
done

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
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

for i in $(seq "$runs"); do
    wall "$build/bench-floor" >> "$tmp/floor.wall"
    drawn < "$tmp/out" >> "$tmp/floor.drawn"
    peak < "$tmp/out" >> "$tmp/floor.peak"
    wall "$build/bench-startup" >> "$tmp/startup.wall"
    drawn < "$tmp/out" >> "$tmp/startup.drawn"
    peak < "$tmp/out" >> "$tmp/startup.peak"
    sed -n 's/.*(\(.*\)).*/\1/p' "$tmp/out" > "$tmp/startup.parts.$i"
done

floor_drawn=$(median < "$tmp/floor.drawn")
startup_drawn=$(median < "$tmp/startup.drawn")
floor_wall=$(median < "$tmp/floor.wall")
startup_wall=$(median < "$tmp/startup.wall")
floor_peak=$(median < "$tmp/floor.peak")

echo "Medians of $runs runs (offscreen platform):"
printf '  %-34s %10s %10s %8s\n' "" "floor" "start-up" "ratio"
printf '  %-34s %7.2f ms %7.2f ms %8.2f   (target: ratio at most 1.30)\n' \
    "window drawn, from main()" "$floor_drawn" "$startup_drawn" \
    "$(awk -v a="$startup_drawn" -v b="$floor_drawn" 'BEGIN { print a / b }')"
printf '  %-34s %7.2f ms %7.2f ms %8.2f\n' \
    "whole process, libraries included" "$floor_wall" "$startup_wall" \
    "$(awk -v a="$startup_wall" -v b="$floor_wall" 'BEGIN { print a / b }')"
printf '  %-34s %7d KiB %6d KiB\n' "peak memory" "$floor_peak" "$(median < "$tmp/startup.peak")"
echo "  start-up parts of the last run: $(cat "$tmp/startup.parts.$runs")"
echo

"$build/bench-screens" 2> /dev/null | tee "$tmp/screens"
screens_peak=$(peak < "$tmp/screens")
echo
awk -v peak="$screens_peak" -v floor="$floor_peak" 'BEGIN {
    printf "Peak memory with every screen alive: %d KiB = floor + %.1f MiB (target: floor + 25 MiB at most)\n",
        peak, (peak - floor) / 1024 }'
awk '/ ms / && NF == 9 { gsub(" ms", ""); if ($3 >= 8) slow1 = slow1 " " $1; if ($5 >= 1) slow2 = slow2 " " $1 }
     END { print "First showings (drawn) at 8 ms or more:" (slow1 ? slow1 : " none");
           print "Later showings (drawn) at 1 ms or more:" (slow2 ? slow2 : " none") }' "$tmp/screens"
