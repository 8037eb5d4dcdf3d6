#!/usr/bin/env bash
# Sets up, builds and imports a sample IGES file into a DXF drawing (the main job, end to end), its
# surfaces as polyface meshes: the options are given, so that what an earlier import remembered
# does not change the result. Relative paths are taken from the folder it is called from. The first
# run builds everything (a few minutes); the build says nothing unless it fails.
set -euo pipefail
caller=$PWD
root=$(cd "$(dirname "$0")/.." && pwd)

absolute() { case $1 in /*) printf '%s\n' "$1" ;; *) printf '%s\n' "$caller/$1" ;; esac; }
input=$(absolute "${1:-/usr/share/opencascade/data/iges/bearing.iges}")
output=$(absolute "${2:-bearing.dxf}")

cd "$root"
scripts/setup.sh
[[ -x build/bin/cadhost ]] || echo "import-sample: building cadhost and the plug-in (the first build takes a few minutes)"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! scripts/build.sh >"$log" 2>&1; then
  cat "$log" >&2
  echo "import-sample: the build failed" >&2
  exit 1
fi
build/bin/cadhost import "$input" -o "$output" --surfaces mesh --mesh-type polyface --warning on
