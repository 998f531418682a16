#!/usr/bin/env bash
# What each text layout costs: converts a ROWS x COLS workbook to files in
# each save mode, once per layout (classic, JSON, JSON Lines), RUNS times
# each, every run in its own process. Prints the median processor time
# (user + system) of each layout, the classic layout's ratio to JSON, and the
# largest peak RSS.
#
#   bench/convert/layouts.sh [BUILD_DIR]        (default: build)
#   ROWS=200000 COLS=20 RUNS=3 MODES="book" bench/convert/layouts.sh build
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=${1:-$ROOT/build}
ROWS=${ROWS:-50000}
COLS=${COLS:-10}
RUNS=${RUNS:-5}
MODES=${MODES:-book sheet row column}

# shellcheck source=../common.sh
source "$ROOT/bench/common.sh"
requireTools "$BUILD" bench-generate bench-convert orvanel-convert

book=$work/orders.xlsx
"$BUILD/bench-generate" "$book" "$ROWS" "$COLS"

printf '%s cells (%s x %s), --out, %s runs each; processor ms\n' "$((ROWS * COLS))" "$ROWS" "$COLS" "$RUNS"
printf '%-7s %9s %9s %9s %14s %9s\n' mode classic json jsonl "classic/json" "peak MB"
for mode in $MODES; do
    : >"$work/rss"
    for format in classic json jsonl; do
        : >"$work/cpu-$format"
        for _ in $(seq "$RUNS"); do
            rm -rf "$work/out" && mkdir "$work/out"
            "$BUILD/bench-convert" run "$BUILD/orvanel-convert" "$mode" "$book" "$work/out" --format "$format" \
                >"$work/m"
            if [ "$(field exit <"$work/m")" != 0 ]; then
                echo "orvanel-convert failed in mode $mode, format $format" >&2
                exit 1
            fi
            field convert_cpu_ms <"$work/m" >>"$work/cpu-$format"
            field peak_rss_kb <"$work/m" >>"$work/rss"
        done
    done
    classic=$(median <"$work/cpu-classic")
    json=$(median <"$work/cpu-json")
    jsonl=$(median <"$work/cpu-jsonl")
    awk -v m="$mode" -v c="$classic" -v j="$json" -v l="$jsonl" -v r="$(maximum <"$work/rss")" \
        'BEGIN { printf "%-7s %9.0f %9.0f %9.0f %14.2f %9.1f\n", m, c, j, l, c / j, r / 1024 }'
done
rm -rf "$work/out"
