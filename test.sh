#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
# ORVANEL_SANITIZE=1 builds and tests under AddressSanitizer and UBSan instead
# (in build-sanitize/, without the benchmarks). ORVANEL_WERROR=1 makes every
# compiler warning an error (CI).
set -euo pipefail
ORVANEL_ROOT=$(cd "$(dirname "$0")" && pwd)
. "$ORVANEL_ROOT/tools/setup.sh"

orvanel_install_packages

werror=-DORVANEL_WERROR=OFF
[ "${ORVANEL_WERROR:-0}" = 1 ] && werror=-DORVANEL_WERROR=ON

if [ "${ORVANEL_SANITIZE:-0}" = 1 ]; then
    dir="$ORVANEL_ROOT/build-sanitize"
    # -O1 with line tables: the sanitizers' usual level, readable stack
    # traces, and half the compile time of -O2 -g.
    orvanel_configure "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
        -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DORVANEL_SANITIZE=ON -DORVANEL_BENCH=OFF "$werror"
else
    dir="$ORVANEL_ROOT/build"
    orvanel_configure "$dir" -DCMAKE_BUILD_TYPE=Release "$werror"
fi
cmake --build "$dir" -j "$(orvanel_jobs)"

export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --test-dir "$dir" --output-on-failure -j "$(orvanel_jobs)"
