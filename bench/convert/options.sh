#!/usr/bin/env bash
# What the options of the JSON layouts cost: converts a ROWS x COLS workbook
# to JSON on standard output with no options, then with each option that
# changes how values are read or written, RUNS times each, every run in its
# own process. Prints the median and best processor time (user + system) and
# the largest peak RSS of each.
#
#   bench/convert/options.sh [BUILD_DIR]        (default: build)
#   ROWS=50000 COLS=10 RUNS=7 bench/convert/options.sh build
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=${1:-$ROOT/build}
ROWS=${ROWS:-50000}
COLS=${COLS:-10}
RUNS=${RUNS:-7}

# shellcheck source=../common.sh
source "$ROOT/bench/common.sh"
requireTools "$BUILD" bench-generate bench-measure orvanel-convert



book=$work/orders.xlsx
"$BUILD/bench-generate" "$book" "$ROWS" "$COLS"

cases=(
    "no options|"
    "defaults given|--values text --dates display --blank empty --merged topleft --uncached empty --header-row 1"
    "typed values|--values typed"
    "both values|--values both"
    "ISO dates|--dates iso"
    "typed, ISO, blanks null|--values typed --dates iso --blank null"
    "merged filled|--merged fill"
    "hidden left out|--skip-hidden rows,columns,sheets --skip-empty-rows"
    "source|--source"
    "arrays|--shape arrays"
)
printf '%s cells (%s x %s), --format json --stdout, %s runs each\n' "$((ROWS * COLS))" "$ROWS" "$COLS" "$RUNS"
printf '  %-26s %8s %8s %9s\n' "" "cpu ms" "best" "peak MB"
"$BUILD/orvanel-convert" --format json --stdout "$book" >/dev/null 2>&1  # warms the page cache
for entry in "${cases[@]}"; do
    label=${entry%%|*}
    read -r -a options <<<"${entry#*|}"
    : >"$work/cpu" ; : >"$work/rss"
    for _ in $(seq "$RUNS"); do
        "$BUILD/bench-measure" "$BUILD/orvanel-convert" --format json --stdout "${options[@]}" "$book" 2>"$work/m"
        field cpu_ms <"$work/m" >>"$work/cpu"
        field peak_rss_kb <"$work/m" >>"$work/rss"
    done
    printf '  %-26s %8.0f %8.0f %9.1f\n' "$label" "$(median <"$work/cpu")" "$(minimum <"$work/cpu")" \
        "$(divide "$(maximum <"$work/rss")" 1024)"
done
