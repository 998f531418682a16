#!/usr/bin/env bash
# Renders the application icon PNGs from startup/files/orvanel.svg.
# Needs rsvg-convert (Debian package librsvg2-bin); falls back to ImageMagick.
set -euo pipefail
files=$(cd "$(dirname "$0")/.." && pwd)/startup/files
svg="$files/orvanel.svg"
for size in 48 128; do
    out="$files/orvanel-$size.png"
    if command -v rsvg-convert >/dev/null 2>&1; then
        rsvg-convert --width "$size" --height "$size" --format png --output "$out" "$svg"
    else
        convert -background none -density 384 "$svg" -resize "${size}x${size}" \
            -define png:exclude-chunks=date,time "PNG32:$out"
    fi
    echo "wrote $out"
done
