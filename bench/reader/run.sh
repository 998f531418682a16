#!/usr/bin/env bash
# The reader benchmark. Generates three workbooks: ROWS x COLS cells with
# shared strings, the same with inline strings, and ROWS x MIX_COLS cells of
# twenty kinds of column (currency, dates and times, percentages, booleans,
# formulas, non-ASCII text...). Each is measured RUNS times, every
# measurement in its own process, in processor time (user + system) and peak
# memory:
#   floor     the worksheet and shared strings parts inflated and streamed
#             through a bare expat parser (handlers that do nothing), in one
#             process; with unzip and xmlwf at hand, also the same as a pipe,
#             unzip -p | xmlwf;
#   expat     loading with the rows read by the XML parser alone, plus every
#             cell's displayed text;
#   scanner   loading as the program does (the sheet scanner), plus every
#             cell's displayed text;
#   dump      orvanel-dump end to end: load, displayed texts, JSON out.
# Prints the median and the best of the runs (the best is the steadier
# figure on a busy machine) and the largest peak RSS.
#
#   bench/reader/run.sh [BUILD_DIR]       (default: build)
#   ROWS=200000 COLS=10 MIX_COLS=20 RUNS=5 bench/reader/run.sh build
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=${1:-$ROOT/build}
ROWS=${ROWS:-200000}
COLS=${COLS:-10}
MIX_COLS=${MIX_COLS:-20}
RUNS=${RUNS:-5}

# shellcheck source=../common.sh
source "$ROOT/bench/common.sh"
requireTools "$BUILD" bench-generate bench-reader bench-measure orvanel-dump
pipe=0
if command -v unzip >/dev/null && command -v xmlwf >/dev/null; then
    pipe=1
fi



# measure NAME COMMAND...: appends the run's processor time and peak memory
# to $work/NAME.cpu and $work/NAME.rss.
measure() {
    local name=$1
    shift
    "$BUILD/bench-measure" "$@" 2>"$work/measured"
    field cpu_ms <"$work/measured" >>"$work/$name.cpu"
    field peak_rss_kb <"$work/measured" >>"$work/$name.rss"
}

report() {
    local label=$1 name=$2
    [ -s "$work/$name.cpu" ] || return 0
    printf '  %-22s %8.0f %8.0f %10.1f\n' "$label" "$(median <"$work/$name.cpu")" "$(minimum <"$work/$name.cpu")" \
        "$(divide "$(maximum <"$work/$name.rss")" 1024)"
}

for variant in shared inline mix; do
    file=$work/$variant.xlsx
    case $variant in
    shared) "$BUILD/bench-generate" "$file" "$ROWS" "$COLS" ;;
    inline) "$BUILD/bench-generate" "$file" "$ROWS" "$COLS" --inline ;;
    mix) "$BUILD/bench-generate" "$file" "$ROWS" "$MIX_COLS" --mix ;;
    esac
    rm -f "$work"/*.cpu "$work"/*.rss
    # One unzip | xmlwf pipe a part: each part is a document of its own.
    pipes=""
    for part in $(unzip -Z1 "$file" 2>/dev/null | grep -E '^xl/(worksheets/[^/]*\.xml|sharedStrings\.xml)$' || true); do
        pipes="$pipes unzip -p '$file' '$part' | xmlwf &&"
    done
    "$BUILD/bench-reader" --floor "$file" >/dev/null  # warms the page cache
    for _ in $(seq "$RUNS"); do
        measure floor "$BUILD/bench-reader" --floor "$file"
        if [ "$pipe" = 1 ]; then
            measure pipe sh -c "$pipes true"
        fi
        measure expat "$BUILD/bench-reader" --load --expat "$file"
        measure scanner "$BUILD/bench-reader" --load "$file"
        measure dump "$BUILD/orvanel-dump" "$file"
    done
    "$BUILD/bench-reader" --load "$file" >"$work/out"
    printf '%s: %s cells, %.1f MB file, %.0f MB of worksheet XML\n' "$variant" "$(field cells <"$work/out")" \
        "$(divide "$(stat -c %s "$file")" 1048576)" \
        "$(divide "$("$BUILD/bench-reader" --floor "$file" | field floor_sheet_xml_bytes)" 1048576)"
    printf '  %-22s %8s %8s %10s\n' "" "cpu ms" "best" "peak MB"
    report "floor (zip + expat)" floor
    report "floor (unzip | xmlwf)" pipe
    report "expat path" expat
    report "scanner path" scanner
    report "orvanel-dump" dump
    floor=$(median <"$work/floor.cpu")
    [ -s "$work/pipe.cpu" ] && floor=$(median <"$work/pipe.cpu")
    printf '  dump / floor %.2f, scanner / expat path %.2f (medians)\n' \
        "$(divide "$(median <"$work/dump.cpu")" "$floor")" \
        "$(divide "$(median <"$work/scanner.cpu")" "$(median <"$work/expat.cpu")")"
done
echo "($RUNS runs each, every one in its own process; processor time is user + system)"
