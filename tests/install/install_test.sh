#!/usr/bin/env bash
# Installs the build into a temporary prefix and uses the installed program:
# the layout, the desktop entry, orvanel-convert on an installed sample through
# its launcher, and the window (offscreen) recording its samples at start-up.
#   install_test.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix/usr" >/dev/null
program="$prefix/usr/lib/orvanel"
for file in orvanel orvanel-convert orvanel-dump HAND-M.CUR drag.ico x/o.cjs icons/orvanel-48.png \
            "Samples/Orders.xlsx" "Samples/Inventory.csv"; do
    [ -e "$program/$file" ] || fail "missing $program/$file"
done
for launcher in orvanel orvanel-convert orvanel-dump; do
    [ -L "$prefix/usr/bin/$launcher" ] || fail "no launcher bin/$launcher"
done
for icon in hicolor/48x48/apps/orvanel.png hicolor/128x128/apps/orvanel.png hicolor/scalable/apps/orvanel.svg; do
    [ -f "$prefix/usr/share/icons/$icon" ] || fail "missing icon $icon"
done
entry="$prefix/usr/share/applications/orvanel.desktop"
grep -q "^Exec=$prefix/usr/bin/orvanel %F$" "$entry" || fail "desktop entry: $(grep ^Exec "$entry")"
# Every workbook type the readers take offers "Open with Orvanel"; generic
# types such as text/html or application/xml would offer it for every page.
mime=$(grep '^MimeType=' "$entry")
for type in application/vnd.openxmlformats-officedocument.spreadsheetml.sheet \
            application/vnd.openxmlformats-officedocument.spreadsheetml.template \
            application/vnd.ms-excel.sheet.macroEnabled.12 application/vnd.ms-excel.template.macroEnabled.12 \
            application/vnd.ms-excel.sheet.binary.macroEnabled.12 application/vnd.ms-excel \
            application/vnd.oasis.opendocument.spreadsheet application/vnd.oasis.opendocument.spreadsheet-template \
            application/vnd.oasis.opendocument.spreadsheet-flat-xml text/csv text/tab-separated-values; do
    case "$mime" in *"=$type;"* | *";$type;"*) ;; *) fail "desktop entry lacks $type" ;; esac
done
case "$mime" in *text/html* | *application/xml* | *text/plain*) fail "desktop entry offers a generic type: $mime" ;; esac
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$entry" || fail "desktop-file-validate"
fi

# The command line through its launcher.
mkdir "$prefix/out"
"$prefix/usr/bin/orvanel-convert" --format classic --mode book --out "$prefix/out" "$program/Samples/Orders.xlsx" >/dev/null
[ -s "$prefix/out/Orders.json" ] || fail "orvanel-convert wrote no Orders.json"
grep -q '"Order" : ' "$prefix/out/Orders.json" || fail "Orders.json has no Order key"

# The window: it finds its samples through the launcher's link and records them.
home="$prefix/home"
mkdir -p "$home/config" "$home/runtime"
chmod 700 "$home/runtime"
HOME=$home XDG_CONFIG_HOME=$home/config XDG_RUNTIME_DIR=$home/runtime QT_QPA_PLATFORM=offscreen \
    "$prefix/usr/bin/orvanel" >/dev/null 2>&1 &
window=$!
settings="$home/config/Kestrune.ini"
for _ in $(seq 100); do
    grep -q '^Snapshot=.' "$settings" 2>/dev/null && break
    sleep 0.1
done
kill "$window" 2>/dev/null || true
wait "$window" 2>/dev/null || true
grep -q '^Snapshot=.' "$settings" 2>/dev/null || fail "the installed window recorded no samples"
echo "installed and used from $prefix"
