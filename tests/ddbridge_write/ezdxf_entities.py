"""Loads a DXF file with ezdxf, audits it and lists the entities of model space in order.

Usage: ezdxf_entities.py FILE

First line: "audit <errors> <fixes>", then "# ..." lines with the audit's messages. Then one
line per entity, its type and numbers; rows that belong to it follow indented by one space.
Positions are in world coordinates; reals are printed with repr (they read back exactly).
"""
import sys

import ezdxf


def nums(*values):
    return " ".join(repr(float(v)) for v in values)


def xyz(v):
    return nums(v[0], v[1], v[2] if len(v) > 2 else 0.0)


def main(path):
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    print("audit", len(auditor.errors), len(auditor.fixes))
    for entry in auditor.errors:
        print("#", entry.message)
    for e in doc.modelspace():
        kind = e.dxftype()
        if kind == "POINT":
            print("POINT", xyz(e.dxf.location))
        elif kind == "LINE":
            print("LINE", xyz(e.dxf.start), xyz(e.dxf.end))
        elif kind == "CIRCLE":
            ocs = e.ocs()
            print("CIRCLE", xyz(ocs.to_wcs(e.dxf.center)), nums(e.dxf.radius), xyz(e.dxf.extrusion))
        elif kind == "ARC":
            ocs = e.ocs()
            print("ARC", xyz(ocs.to_wcs(e.dxf.center)), nums(e.dxf.radius), xyz(e.start_point), xyz(e.end_point))
        elif kind == "SPLINE":
            print("SPLINE", e.dxf.degree, e.dxf.flags)
            for p in e.control_points:
                print(" CP", xyz(p))
            for k in e.knots:
                print(" K", nums(k))
            for w in e.weights:
                print(" W", nums(w))
        elif kind == "3DFACE":
            print("3DFACE", xyz(e.dxf.vtx0), xyz(e.dxf.vtx1), xyz(e.dxf.vtx2), xyz(e.dxf.vtx3))
        elif kind == "POLYLINE" and e.is_poly_face_mesh:
            vertices = [v for v in e.vertices if v.is_poly_face_mesh_vertex]
            faces = [v for v in e.vertices if v.is_face_record]
            print("POLYFACE", len(vertices), len(faces))
            for v in vertices:
                print(" V", xyz(v.dxf.location))
            for f in faces:
                print(" F", " ".join(str(f.dxf.get(name, 0)) for name in ("vtx0", "vtx1", "vtx2", "vtx3")))
        elif kind == "POLYLINE" and e.is_3d_polyline:
            print("POLYLINE3D", 1 if e.is_closed else 0)
            for v in e.vertices:
                print(" V", xyz(v.dxf.location))
        else:
            print("OTHER", kind)


if __name__ == "__main__":
    main(sys.argv[1])
