# What the benchmark scripts share; sourced, not run.
#   requireTools BUILD TOOL...   stops with a hint when a program is not built
#   work                         a temporary folder, removed on exit
#   median / minimum / maximum   of numbers on standard input, one a line
#   field KEY                    the value of KEY=value lines on standard input
#   divide A B                   A / B

requireTools() {
    local build=$1 tool
    shift
    for tool in "$@"; do
        if [ ! -x "$build/$tool" ]; then
            echo "$build/$tool is missing: cmake --build $build --target $tool" >&2
            exit 1
        fi
    done
}

work=$(mktemp -d "${TMPDIR:-/tmp}/orvanel-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
minimum() { sort -g | head -n 1; }
maximum() { sort -g | tail -n 1; }
field() { sed -n "s/^$1=//p"; }
divide() { awk -v a="$1" -v b="$2" 'BEGIN { print a / b }'; }
