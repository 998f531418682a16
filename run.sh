#!/usr/bin/env bash
# Installs what is missing, builds, and starts Orvanel.
set -euo pipefail
ORVANEL_ROOT=$(cd "$(dirname "$0")" && pwd)
. "$ORVANEL_ROOT/tools/setup.sh"

orvanel_install_packages
orvanel_configure "$ORVANEL_ROOT/build" -DCMAKE_BUILD_TYPE=Release
cmake --build "$ORVANEL_ROOT/build" --target orvanel -j "$(orvanel_jobs)"
exec "$ORVANEL_ROOT/build/orvanel" "$@"
