#!/usr/bin/env bash
# The reader benchmark: generates ROWS x COLS workbooks with shared and with
# inline strings, then measures each RUNS times, every measurement in its own
# process: the floor (bare expat over the worksheet XML) and the load (the
# reader plus every cell's displayed text). Prints the median and the best
# of the runs (the best is the steadier figure on a busy machine) and the
# largest peak RSS of the load.
#
#   bench/reader/run.sh [BUILD_DIR]       (default: build)
#   ROWS=200000 COLS=10 RUNS=5 bench/reader/run.sh build-bench
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=${1:-$ROOT/build}
ROWS=${ROWS:-200000}
COLS=${COLS:-10}
RUNS=${RUNS:-5}

for tool in bench-generate bench-reader; do
    if [ ! -x "$BUILD/$tool" ]; then
        echo "$BUILD/$tool is missing: cmake --build $BUILD --target $tool" >&2
        exit 1
    fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
minimum() { sort -g | head -n 1; }
maximum() { sort -g | tail -n 1; }
field() { sed -n "s/^$1=//p"; }

printf '%-7s %8s %8s %15s %15s %15s %11s %12s\n' strings cells "file MB" "floor ms" "load ms" "(read ms)" ratio "peak RSS MB"
printf '%-7s %8s %8s %15s %15s %15s %11s %12s\n' "" "" "" "median  best" "median  best" "median  best" "median best" ""
for variant in shared inline; do
    file=$work/$variant.xlsx
    if [ "$variant" = inline ]; then
        "$BUILD/bench-generate" "$file" "$ROWS" "$COLS" --inline
    else
        "$BUILD/bench-generate" "$file" "$ROWS" "$COLS"
    fi
    : >"$work/floor" ; : >"$work/load" ; : >"$work/read" ; : >"$work/rss"
    "$BUILD/bench-reader" --floor "$file" >/dev/null  # warms the page cache
    for _ in $(seq "$RUNS"); do
        "$BUILD/bench-reader" --floor "$file" >"$work/out"
        field floor_ms <"$work/out" >>"$work/floor"
        "$BUILD/bench-reader" --load "$file" >"$work/out"
        field load_ms <"$work/out" >>"$work/load"
        field read_ms <"$work/out" >>"$work/read"
        field peak_rss_kb <"$work/out" >>"$work/rss"
        cells=$(field cells <"$work/out")
    done
    size=$(stat -c %s "$file")
    awk -v v="$variant" -v c="$cells" -v s="$size" -v m="$(maximum <"$work/rss")" \
        -v f="$(median <"$work/floor")" -v fb="$(minimum <"$work/floor")" \
        -v l="$(median <"$work/load")" -v lb="$(minimum <"$work/load")" \
        -v r="$(median <"$work/read")" -v rb="$(minimum <"$work/read")" \
        'BEGIN { printf "%-7s %8d %8.1f %8.0f %6.0f %8.0f %6.0f %8.0f %6.0f %6.2f %4.2f %12.1f\n",
                 v, c, s / 1048576, f, fb, l, lb, r, rb, l / f, lb / fb, m / 1024 }'
done
echo "($RUNS runs each, every one in its own process; ratio = load / floor;"
echo " the floor streams the worksheet XML only; load = read + every cell's displayed text)"
