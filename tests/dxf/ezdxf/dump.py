"""Loads a DXF file with ezdxf, audits it and prints what it holds, one value per line.

Usage: dump.py FILE

The first line is "audit <errors> <fixes>", followed by "# ..." lines with the audit's
messages. Then layers, blocks and the entities of model space, paper space and each block
(blocks sorted by name). Reals are printed as float.hex() (exact), texts as "s:" and the hex of
their UTF-8 bytes. Keys starting with "w:" are world positions ezdxf derives from object
coordinates, and directions made unit length; they are compared with a tolerance, every other
value exactly.
"""
import math
import re
import sys

import ezdxf
from ezdxf.math import Vec3


UNICODE_ESCAPE = re.compile(r"\\U\+([0-9A-Fa-f]{4})")


def s(text):
    # ezdxf writes \U+xxxx with lower-case digits, which its own decode_dxf_unicode passes
    # over; any case is read here. The escapes carry UTF-16 units: a character beyond U+FFFF
    # is a pair of them.
    text = UNICODE_ESCAPE.sub(lambda m: chr(int(m.group(1), 16)), text or "")
    text = text.encode("utf-16-le", "surrogatepass").decode("utf-16-le")
    return "s:" + text.encode("utf-8").hex()


def f(*values):
    return " ".join(float(v).hex() for v in values)


def put(key, *tokens):
    print(key, *tokens)


def vec(v):
    return f(v[0], v[1], v[2] if len(v) > 2 else 0.0)


def common(e):
    put("layer", s(e.dxf.layer))
    put("color", e.dxf.color)
    put("truecolor", e.dxf.true_color if e.dxf.hasattr("true_color") else -1)
    put("linetype", s(e.dxf.linetype.upper()))
    put("lineweight", e.dxf.lineweight)


def dump_point(e):
    put("location", vec(e.dxf.location))
    put("thickness", f(e.dxf.thickness))
    put("w:extrusion", vec(Vec3(e.dxf.extrusion).normalize()))


def dump_line(e):
    put("start", vec(e.dxf.start))
    put("end", vec(e.dxf.end))
    put("thickness", f(e.dxf.thickness))
    put("w:extrusion", vec(Vec3(e.dxf.extrusion).normalize()))


def dump_ray(e):
    put("start", vec(e.dxf.start))
    put("direction", vec(e.dxf.unit_vector))


def turned_down(e):
    # A circle or an arc is the same set of points with its normal turned round; its axis is
    # printed pointing up, and an arc's ends in the order it runs about that axis.
    return Vec3(e.dxf.extrusion).z < 0


def dump_circle(e):
    normal = Vec3(e.dxf.extrusion).normalize()
    put("radius", f(e.dxf.radius))
    put("w:thickness", vec(normal * e.dxf.thickness))
    put("w:axis", vec(-normal if turned_down(e) else normal))
    put("w:center", vec(e.ocs().to_wcs(e.dxf.center)))


def dump_arc(e):
    dump_circle(e)
    first, last = (e.end_point, e.start_point) if turned_down(e) else (e.start_point, e.end_point)
    put("w:first_point", vec(first))
    put("w:last_point", vec(last))
    sweep = (e.dxf.end_angle - e.dxf.start_angle) % 360.0
    put("w:mid_point", vec(next(iter(e.vertices([e.dxf.start_angle + sweep / 2.0])))))


def dump_ellipse(e):
    # Facing up, the same points: its ends in the order it runs about the upward axis.
    put("center", vec(e.dxf.center))
    put("major_axis", vec(e.dxf.major_axis))
    put("w:extrusion", vec(Vec3(e.dxf.extrusion).normalize() * turn_of(e)))
    put("ratio", f(e.dxf.ratio))
    sweep = (e.dxf.end_param - e.dxf.start_param) % math.tau or math.tau
    start, mid, end = e.vertices([e.dxf.start_param + sweep * k / 2.0 for k in range(3)])
    first, last = (end, start) if turned_down(e) else (start, end)
    put("w:first_point", vec(first))
    put("w:last_point", vec(last))
    put("w:mid_point", vec(mid))


def dump_spline(e):
    put("degree", e.dxf.degree)
    put("closed", e.dxf.flags & 1)
    put("knots", f(*e.knots))
    put("weights", f(*e.weights))
    put("control_points", " ".join(vec(p) for p in e.control_points))


def turn_of(e):
    # A planar polyline is printed facing up, the same points: object x, elevation, thickness
    # and bulges of one facing down change sign with its normal.
    return -1.0 if turned_down(e) else 1.0


def dump_lwpolyline(e):
    t = turn_of(e)
    put("closed", int(e.closed))
    put("elevation", f(t * e.dxf.elevation))
    put("thickness", f(t * e.dxf.thickness))
    put("const_width", f(e.dxf.const_width))
    put("w:extrusion", vec(Vec3(e.dxf.extrusion).normalize() * t))
    put("points", " ".join(f(t * x, y, s, e_, t * b) for x, y, s, e_, b in e.get_points("xyseb")))


def dump_polyline(e):
    mode = e.get_mode()
    put("mode", s(mode))
    put("flags", e.dxf.flags & (1 | 32))
    if mode == "AcDb2dPolyline":
        t = turn_of(e)
        put("elevation", f(t * e.dxf.elevation[2]))
        put("w:extrusion", vec(Vec3(e.dxf.extrusion).normalize() * t))
        put("thickness", f(t * e.dxf.thickness))
        put("vertices", " ".join(
            vec((t * v.dxf.location[0], v.dxf.location[1], t * v.dxf.location[2])) + " " +
            f(v.dxf.start_width, v.dxf.end_width, t * v.dxf.bulge) for v in e.vertices))
    elif mode == "AcDbPolyFaceMesh":
        vertices = [v for v in e.vertices if not v.is_face_record]
        faces = [v for v in e.vertices if v.is_face_record]
        put("vertices", " ".join(vec(v.dxf.location) for v in vertices))
        put("faces", " ".join("%d %d %d %d" % tuple(v.dxf.get("vtx%d" % i, 0) for i in range(4)) for v in faces))
    else:
        if mode == "AcDbPolygonMesh":
            put("size", e.dxf.m_count, e.dxf.n_count)
        put("vertices", " ".join(vec(v.dxf.location) for v in e.vertices))
    for v in e.vertices:
        put("vertex_layer", s(v.dxf.layer))


def dump_face(e):
    put("corners", " ".join(vec(e.dxf.get("vtx%d" % i)) for i in range(4)))
    put("invisible", e.dxf.invisible)


def dump_solid(e):
    ocs = e.ocs()
    put("w:corners", " ".join(vec(ocs.to_wcs(e.dxf.get("vtx%d" % i))) for i in range(4)))
    put("thickness", f(e.dxf.thickness))
    put("w:extrusion", vec(Vec3(e.dxf.extrusion).normalize()))


def dump_text(e):
    ocs = e.ocs()
    put("text", s(e.dxf.text))
    put("height", f(e.dxf.height))
    put("width", f(e.dxf.width))
    put("align", e.dxf.halign, e.dxf.valign)
    put("style", s(e.dxf.style))
    put("w:extrusion", vec(Vec3(e.dxf.extrusion).normalize()))
    put("w:insert", vec(ocs.to_wcs(e.dxf.insert)))
    put("w:align_point", vec(ocs.to_wcs(e.dxf.get("align_point", e.dxf.insert))))
    put("w:angles", f(math.radians(e.dxf.rotation), math.radians(e.dxf.oblique)))


def dump_mtext(e):
    put("text", s(e.text))
    put("insert", vec(e.dxf.insert))
    put("char_height", f(e.dxf.char_height))
    put("width", f(e.dxf.width))
    put("attachment", e.dxf.attachment_point)
    put("direction", vec(e.dxf.text_direction))
    put("w:extrusion", vec(Vec3(e.dxf.extrusion).normalize()))
    put("line_spacing", f(e.dxf.line_spacing_factor))
    put("style", s(e.dxf.style))


def dump_hatch(e):
    put("pattern", s(e.dxf.pattern_name))
    put("solid", e.dxf.solid_fill)
    put("elevation", f(e.dxf.elevation[2]))
    put("w:extrusion", vec(Vec3(e.dxf.extrusion).normalize()))
    put("style", e.dxf.hatch_style)
    for path in e.paths:
        put("loop", path.path_type_flags, " ".join(f(v[0], v[1], v[4] if len(v) > 4 else v[2]) for v in path.vertices))
    if not e.dxf.solid_fill:
        put("pattern_type", e.dxf.pattern_type)
        put("pattern_scale", f(e.dxf.pattern_scale))
        put("pattern_double", e.dxf.pattern_double)
        put("w:pattern_angle", f(math.radians(e.dxf.pattern_angle)))
        for line in e.pattern.lines:
            put("w:pattern_line", f(math.radians(line.angle), line.base_point[0], line.base_point[1],
                                    line.offset[0], line.offset[1], *line.dash_length_items))


def dump_insert(e):
    put("name", s(e.dxf.name))
    put("scale", f(e.dxf.xscale, e.dxf.yscale, e.dxf.zscale))
    put("w:extrusion", vec(Vec3(e.dxf.extrusion).normalize()))
    put("w:insert", vec(e.ocs().to_wcs(e.dxf.insert)))
    put("w:rotation", f(math.radians(e.dxf.rotation)))


def dump_mline(e):
    put("closed", int(e.is_closed))
    put("scale", f(e.dxf.scale_factor))
    put("justification", e.dxf.justification)
    put("w:extrusion", vec(Vec3(e.dxf.extrusion).normalize()))
    put("vertices", " ".join(vec(v.location) for v in e.vertices))


def dump_acis(e):
    put("sat", "s:" + "".join(line + "\n" for line in e.sat).encode("utf-8").hex())


DUMPERS = {
    "POINT": dump_point, "LINE": dump_line, "RAY": dump_ray, "XLINE": dump_ray, "CIRCLE": dump_circle,
    "ARC": dump_arc, "ELLIPSE": dump_ellipse, "SPLINE": dump_spline, "LWPOLYLINE": dump_lwpolyline,
    "POLYLINE": dump_polyline, "3DFACE": dump_face, "SOLID": dump_solid, "TEXT": dump_text,
    "MTEXT": dump_mtext, "HATCH": dump_hatch, "INSERT": dump_insert, "MLINE": dump_mline,
    "3DSOLID": dump_acis, "BODY": dump_acis, "REGION": dump_acis,
}


def dump_entities(title, layout):
    put("layout", s(title))
    for e in layout:
        put("entity", e.dxftype())
        common(e)
        dumper = DUMPERS.get(e.dxftype())
        if dumper:
            dumper(e)


def main(path):
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    put("audit", len(auditor.errors), len(auditor.fixes))
    for entry in auditor.errors + auditor.fixes:
        print("#", entry.message)
    put("insunits", doc.header.get("$INSUNITS", -1))
    for layer in sorted(doc.layers, key=lambda l: l.dxf.name.upper()):
        # ezdxf makes this layer for itself.
        if layer.dxf.name.upper() == "DEFPOINTS":
            continue
        put("layer_record", s(layer.dxf.name))
        put("color", abs(layer.dxf.color))
        put("off", int(layer.dxf.color < 0))
        put("truecolor", layer.dxf.true_color if layer.dxf.hasattr("true_color") else -1)
        put("frozen", int(layer.is_frozen()))
        put("locked", int(layer.is_locked()))
        put("plot", layer.dxf.plot)
        put("lineweight", layer.dxf.lineweight)
        put("linetype", s(layer.dxf.linetype.upper()))
    dump_entities("*Model_Space", doc.modelspace())
    dump_entities("*Paper_Space", doc.layouts.active_layout())
    for block in sorted(doc.blocks, key=lambda b: b.name.upper()):
        if block.name.upper() in ("*MODEL_SPACE", "*PAPER_SPACE") or block.name.upper().startswith("*PAPER_SPACE"):
            continue
        put("block", s(block.name))
        put("base", vec(block.block.dxf.base_point))
        dump_entities(block.name, block)


if __name__ == "__main__":
    main(sys.argv[1])
