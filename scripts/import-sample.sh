#!/usr/bin/env bash
# Sets up, builds and imports a sample IGES file into a DXF drawing (the main job, end to end).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
input=${1:-/usr/share/opencascade/data/iges/bearing.iges}
output=${2:-bearing.dxf}
build/bin/cadhost import "$input" -o "$output"
