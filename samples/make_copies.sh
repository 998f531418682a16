#!/usr/bin/env bash
# Makes the samples in the older and the open formats from the xlsx samples
# (run make_samples.py first), with LibreOffice (Debian: libreoffice-calc-nogui).
# The copies carry a suffix of their own, so that their output files do not
# take the names of the xlsx samples' outputs.
set -euo pipefail
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
profile="-env:UserInstallation=file://$work/profile"
soffice --headless "$profile" --convert-to xls --outdir "$work" Measurements.xlsx >/dev/null
soffice --headless "$profile" --convert-to ods --outdir "$work" Company.xlsx >/dev/null
mv "$work/Measurements.xls" "Measurements (Excel 97-2003).xls"
mv "$work/Company.ods" "Company (OpenDocument).ods"
