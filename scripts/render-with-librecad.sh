#!/usr/bin/env bash
# Imports a sample file into a DXF drawing and renders the drawing with LibreCAD, headless, so
# that anyone can see what another CAD program makes of it: PDF, and PNG where pdftoppm is there.
#
#   scripts/render-with-librecad.sh [PART.igs|PART.step [OUT_FOLDER [cadhost import options...]]]
#   scripts/render-with-librecad.sh /usr/share/opencascade/data/step/screw.step render --mesh-type 3dfaces
#
# Relative paths are taken from the folder it is called from. Needs the Debian package librecad
# (and poppler-utils for the PNG); builds cadhost when it is missing. Not part of CI. LibreCAD is a
# 2D program: it shows the drawing from above, draws no polyface meshes at all, and draws an arc in
# a tilted plane flat around its centre as seen from above, so that edge curves (--surfaces curves)
# come out blank or misplaced. 3D faces it draws as their edges from above: the import is made
# with --mesh-type 3dfaces unless other options are given.
set -euo pipefail
caller=$PWD
absolute() { case $1 in /*) printf '%s\n' "$1" ;; *) printf '%s\n' "$caller/$1" ;; esac; }
sample=$(absolute "${1:-/usr/share/opencascade/data/step/screw.step}")
out=$(absolute "${2:-render}")
shift $(($# < 2 ? $# : 2))
options=("$@")
[ ${#options[@]} -gt 0 ] || options=(--mesh-type 3dfaces)
cd "$(dirname "$0")/.."

command -v librecad >/dev/null || { echo "librecad is not installed (apt-get install librecad)" >&2; exit 2; }
[ -x build/bin/cadhost ] || scripts/build.sh

mkdir -p "$out"
name=$(basename "${sample%.*}")
drawing="$out/$name.dxf"
build/bin/cadhost --batch import "$sample" -o "$drawing" "${options[@]}"

# --fit: LibreCAD scales and centres the drawing on the page itself.
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)} \
    librecad dxf2pdf --fit --paper 297x210 -o "$out/$name.pdf" "$drawing" >/dev/null 2>&1
[ -s "$out/$name.pdf" ] || { echo "LibreCAD made no PDF of $drawing" >&2; exit 1; }
echo "$out/$name.pdf"
if command -v pdftoppm >/dev/null; then
    pdftoppm -png -r 100 -singlefile "$out/$name.pdf" "$out/$name"
    echo "$out/$name.png"
fi
