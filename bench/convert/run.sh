#!/usr/bin/env bash
# The conversion benchmark: generates a ROWS x COLS workbook, converts it with
# orvanel-convert in each save mode RUNS times, and measures the floor of the
# same work as often: the reader's load plus writing the same bytes as the
# classic layout does (one open per file, one write per record, one close).
# bench/convert/layouts.sh compares the layouts. Every measurement runs in its own process. Prints
# medians, the ratio to the floor and the largest peak RSS of the conversion.
#
#   bench/convert/run.sh [BUILD_DIR]        (default: build)
#   ROWS=200000 COLS=10 RUNS=3 MODES="book row" bench/convert/run.sh build-bench
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=${1:-$ROOT/build}
ROWS=${ROWS:-200000}
COLS=${COLS:-10}
RUNS=${RUNS:-3}
MODES=${MODES:-book sheet row column}

# shellcheck source=../common.sh
source "$ROOT/bench/common.sh"
requireTools "$BUILD" bench-generate bench-convert orvanel-convert



book=$work/orders.xlsx
"$BUILD/bench-generate" "$book" "$ROWS" "$COLS"

printf '%-7s %7s %8s %7s %9s %9s %6s %9s %9s %6s %9s\n' mode files calls "MB out" \
    "floor ms" "conv ms" ratio "floor cpu" "conv cpu" ratio "peak MB"
for mode in $MODES; do
    : >"$work/conv" ; : >"$work/floor" ; : >"$work/rss" ; : >"$work/conv-cpu" ; : >"$work/floor-cpu"
    for _ in $(seq "$RUNS"); do
        rm -rf "$work/ref" && mkdir "$work/ref"
        "$BUILD/bench-convert" run "$BUILD/orvanel-convert" "$mode" "$book" "$work/ref" --format classic \
            >"$work/out"
        if [ "$(field exit <"$work/out")" != 0 ]; then
            echo "orvanel-convert failed in mode $mode" >&2
            exit 1
        fi
        field convert_ms <"$work/out" >>"$work/conv"
        field convert_cpu_ms <"$work/out" >>"$work/conv-cpu"
        field peak_rss_kb <"$work/out" >>"$work/rss"
    done
    for _ in $(seq "$RUNS"); do
        rm -rf "$work/floor-out" && mkdir "$work/floor-out"
        "$BUILD/bench-convert" floor "$book" "$work/ref" "$work/floor-out" >"$work/out"
        field floor_ms <"$work/out" >>"$work/floor"
        field floor_cpu_ms <"$work/out" >>"$work/floor-cpu"
    done
    digest() { (cd "$1" && find . -type f -print0 | sort -z | xargs -0 cat | md5sum); }
    [ "$(digest "$work/ref")" = "$(digest "$work/floor-out")" ] || { echo "floor bytes differ" >&2; exit 1; }
    files=$(field files <"$work/out")
    calls=$(field calls <"$work/out")
    bytes=$(field bytes <"$work/out")
    conv=$(median <"$work/conv")
    floor=$(median <"$work/floor")
    rss=$(maximum <"$work/rss")
    convCpu=$(median <"$work/conv-cpu")
    floorCpu=$(median <"$work/floor-cpu")
    awk -v m="$mode" -v f="$files" -v c="$calls" -v b="$bytes" -v fl="$floor" -v cv="$conv" -v r="$rss" \
        -v fc="$floorCpu" -v cc="$convCpu" \
        'BEGIN { printf "%-7s %7d %8d %7.1f %9.0f %9.0f %6.2f %9.0f %9.0f %6.2f %9.1f\n",
                 m, f, c, b / 1048576, fl, cv, cv / fl, fc, cc, cc / fc, r / 1024 }'
    rm -rf "$work/ref" "$work/floor-out"
done
echo "(medians of $RUNS runs; ratios = conversion / floor, by wall time and by CPU time (user + sys);"
echo " floor = reader load + the same bytes, one open per file, one write per record, one close)"
