"""Loads a DXF file with ezdxf, audits it and counts the entities of model space.

Prints one "key value" pair per line: "errors N", "fixes N", "error TEXT" for each audit error, and
"count KIND N" per entity kind, with POLYLINE split into POLYFACE (polyface meshes), POLYLINE (3D
polylines) and POLYLINE2D; "faces N" is the number of faces of all polyface meshes.
Exits with 2 when the file cannot be loaded.
"""
import sys

import ezdxf


def main(path):
    try:
        doc = ezdxf.readfile(path)
    except (IOError, ezdxf.DXFError) as error:
        print(f"load-error {error}")
        return 2
    auditor = doc.audit()
    print(f"errors {len(auditor.errors)}")
    print(f"fixes {len(auditor.fixes)}")
    for entry in auditor.errors:
        print(f"error {entry.message}")
    counts = {}
    faces = 0
    for entity in doc.modelspace():
        kind = entity.dxftype()
        if kind == "POLYLINE":
            if entity.is_poly_face_mesh:
                kind = "POLYFACE"
                faces += sum(1 for _ in entity.faces())
            elif not entity.is_3d_polyline:
                kind = "POLYLINE2D"
        counts[kind] = counts.get(kind, 0) + 1
    for kind, count in sorted(counts.items()):
        print(f"count {kind} {count}")
    print(f"faces {faces}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
