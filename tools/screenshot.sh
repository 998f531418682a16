#!/usr/bin/env bash
# Starts Orvanel on a virtual X display and saves a PNG of its window.
#   tools/screenshot.sh [OUTPUT.png] [BUILD_DIR]
# Defaults: docs/window.png, build/. Installs xvfb, x11-utils and imagemagick
# when they are missing (as root). Settings and desktop folder are taken from
# a scratch folder, so the window shows a first start.
set -euo pipefail
ORVANEL_ROOT=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$ORVANEL_ROOT/docs/window.png}")
build=$(realpath -m "${2:-$ORVANEL_ROOT/build}")

need=""
for p in xvfb x11-utils imagemagick fonts-liberation; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need="$need $p"
done
if [ -n "$need" ]; then
    if [ "$(id -u)" != 0 ]; then
        echo "Missing packages. Run as root: apt-get install -y$need" >&2
        exit 1
    fi
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $need
fi

if [ ! -x "$build/orvanel" ]; then
    cmake -S "$ORVANEL_ROOT" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$build" --target orvanel
fi

scratch=$(mktemp -d)
mkdir -p -m 700 "$scratch/runtime"
display=":$((90 + RANDOM % 100))"
Xvfb "$display" -screen 0 800x600x24 -nolisten tcp &
xvfb=$!
program=""
cleanup() {
    [ -n "$program" ] && kill "$program" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
# A home that need not exist: the desktop shows as /home/user/Desktop/.
HOME=/home/user XDG_CONFIG_HOME=$scratch/config XDG_RUNTIME_DIR=$scratch/runtime QT_QPA_PLATFORM=xcb \
    "$build/orvanel" 2>/dev/null &
program=$!

window=""
for _ in $(seq 100); do
    window=$(xwininfo -root -tree 2>/dev/null | awk '/"Orvanel"/ && / 536x[0-9]+/ {print $1; exit}')
    [ -n "$window" ] && break
    sleep 0.1
done
if [ -z "$window" ]; then
    echo "The window did not appear." >&2
    exit 1
fi
sleep 1  # let it finish painting
mkdir -p "$(dirname "$out")"
import -window "$window" "$out"
echo "$out"
