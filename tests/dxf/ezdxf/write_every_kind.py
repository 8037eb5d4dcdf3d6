"""Writes a DXF R2000 file with ezdxf that holds every entity kind the drawing SDK keeps.

Usage: write_every_kind.py FILE

The test opens the file with our reader and compares what it finds with dump.py's view of the
same file.
"""
import math
import sys

import ezdxf

SAT = [
    "700 0 1 0 ",
    "@8 Tarvex_Test 12 ACIS 7.0 NT 24 Mon Jan 01 00:00:00 2024 ",
    "1 9.9999999999999995e-07 1e-10 ",
    "body $-1 -1 $-1 $1 $-1 $2 #",
    "lump $-1 -1 $-1 $-1 $3 $0 #^caret _under @at " + "A" * 300 + " #",
    "End-of-ACIS-data",
]


def main(path):
    doc = ezdxf.new("R2000")
    doc.header["$INSUNITS"] = 4
    doc.linetypes.new("DASHED", dxfattribs={"description": "Dashed __ __ __", "pattern": [0.75, 0.5, -0.25]})
    doc.layers.new("Walls", dxfattribs={"color": 1, "linetype": "DASHED"})
    hidden = doc.layers.new("Hidden", dxfattribs={"color": 5, "plot": 0})
    hidden.off()
    hidden.freeze()
    locked = doc.layers.new("Locked true colour", dxfattribs={"color": 3, "true_color": ezdxf.rgb2int((12, 200, 99))})
    locked.lock()
    doc.layers.new("Ebene \u00c4\u00d6\u00dc", dxfattribs={"color": 30})
    doc.styles.new("Mono", dxfattribs={"font": "monos.ttf", "width": 0.8})

    msp = doc.modelspace()
    msp.add_point((0.1, 0.2, 0.3), dxfattribs={"layer": "Walls"})
    msp.add_line((1 / 3, -2e-17, 1e22), (-0.0, 123456789.123456789, 5e-324),
                 dxfattribs={"layer": "Ebene \u00c4\u00d6\u00dc", "true_color": ezdxf.rgb2int((255, 128, 1)),
                             "linetype": "DASHED", "lineweight": 25, "thickness": 0.75})
    msp.add_ray((1, 2, 3), (0.6, 0.8, 0))
    msp.add_xline((-1, 0.5, 0), (0, 0, 1), dxfattribs={"color": 0})
    msp.add_mline([(0, 0), (10, 0), (10, 5.5)])
    msp.add_mline([(0, 0), (10, 0), (10, 5.5)], close=True, dxfattribs={"scale_factor": 2.0, "justification": 0})

    for offset, normal in ((0, (0, 0, 1)), (100, (0, 0, -1)), (200, (1, 0, 0)), (300, (0.3, 0.4, 0.866))):
        ocs = ezdxf.math.OCS(normal)
        msp.add_circle(ocs.from_wcs((10.25 + offset, -3.5, 7.125)), 2.75, dxfattribs={"extrusion": normal})
        msp.add_arc(ocs.from_wcs((-4 + offset, 2.5, 1 / 3)), 5 + 1 / 7, 5.7, 229.2, dxfattribs={"extrusion": normal})
    msp.add_ellipse((5, 6, 7), (3, 4, 0), 0.4, 0.5, 2.5)

    msp.add_open_spline([(x, x * x / 7, 0.1 * x) for x in (0, 1, 2.5, 4, 5)], degree=3)
    msp.add_rational_spline([(1, 0, 0), (1, 1, 0), (0, 1, 0)], [1, math.sqrt(0.5), 1], degree=2,
                            dxfattribs={"color": 3})

    lw = msp.add_lwpolyline([(0, 0, 0.1, 0.2, 0), (4, 0, 0.2, 0.3, 0.41421356237309503), (4, 4, 0, 0, -0.5)],
                            format="xyseb", close=True, dxfattribs={"elevation": 2.5, "extrusion": (0.3, 0.4, 0.866)})
    poly2d = msp.add_polyline2d([(0, 0), (1.5, 1), (3, 0), (4.5, 1)],
                                dxfattribs={"extrusion": (0, 0, -1), "elevation": (0, 0, -1.5), "thickness": 0.25})
    poly2d.vertices[1].dxf.bulge = 0.25
    poly2d.vertices[2].dxf.start_width = 0.125
    msp.add_polyline3d([(i, i * i, 1 / (i + 1)) for i in range(5)], close=True)

    pface = msp.add_polyface(dxfattribs={"layer": "Walls"})
    pface.append_faces([[(0, 0, 0), (1, 0, 0), (1, 1, 0.5), (0, 1, 0)], [(0, 1, 0), (1, 1, 0.5), (0.5, 2, 1)]])
    faces = [v for v in pface.vertices if v.is_face_record]
    faces[0].dxf.vtx2 = -faces[0].dxf.vtx2
    mesh = msp.add_polymesh((3, 4), dxfattribs={"m_close": True})
    for m in range(3):
        for n in range(4):
            mesh.set_mesh_vertex((m, n), (math.cos(m * 2.0), math.sin(m * 2.0), n * 0.5))

    face = msp.add_3dface([(0, 0, 0), (1, 0, 0.1), (1, 1, 0.2), (0, 1, 0.3)])
    face.dxf.invisible = 2 | 8
    msp.add_solid([(0, 0, 0.5), (2, 0, 0.5), (0, 3, 0.5), (2, 3, 0.5)], dxfattribs={"thickness": 1.5})
    msp.add_solid([(0, 0, 0.5), (-2, 0, 0.5), (0, 3, 0.5), (-2, 3, 0.5)],
                  dxfattribs={"thickness": 1.5, "extrusion": (0, 0, -1)})

    text = msp.add_text("Gr\u00fc\u00dfe \u20ac \u6f22\u5b57 a\\b",
                        dxfattribs={"height": 3.5, "rotation": 40.0, "oblique": 5.0, "width": 0.8, "style": "Mono"})
    text.set_pos((1, 2, 3), (4, 2, 3), align="TOP_CENTER")
    msp.add_text("tilted", dxfattribs={"extrusion": (0.3, 0.4, 0.866), "insert": (-1, 7, 2), "rotation": 71.6})
    msp.add_mtext("First line\\PSecond line \u00e9\u00e8 \u0416" + "".join(" word%d" % i for i in range(40)),
                  dxfattribs={"insert": (20, 30, 0), "char_height": 2.0, "width": 50.0, "attachment_point": 5,
                              "text_direction": (0, 1, 0), "line_spacing_factor": 1.5})

    hatch = msp.add_hatch(color=7)
    hatch.paths.add_polyline_path([(0, 0, 0), (10, 0, 0.5), (10, 10, 0)], is_closed=True, flags=1)
    hatch.paths.add_polyline_path([(6, 2), (8, 2), (8, 4)], is_closed=True, flags=0)
    hatch.set_pattern_fill("ANSI31", scale=2.0, angle=28.6)
    hatch.dxf.elevation = (0, 0, 1.25)
    solid = msp.add_hatch(color=2, dxfattribs={"extrusion": (0, 0, -1)})
    solid.paths.add_polyline_path([(6, 2), (8, 2), (8, 4)], is_closed=True, flags=1)

    inner = doc.blocks.new("Inner", base_point=(1, 1, 0))
    inner.add_circle((1, 1, 0), 0.5, dxfattribs={"color": 0})
    outer = doc.blocks.new("Outer \u00e4")
    outer.add_blockref("Inner", (3, 0, 0), dxfattribs={"rotation": 14.3})
    outer.add_line((0, 0, 0), (3, 0, 0))
    for normal in ((0, 0, 1), (0.3, 0.4, 0.866)):
        ocs = ezdxf.math.OCS(normal)
        msp.add_blockref("Outer \u00e4", ocs.from_wcs((50, 60, 70)),
                         dxfattribs={"xscale": 2, "yscale": 2, "zscale": 2, "rotation": 57.3, "extrusion": normal})

    for add, variant in ((msp.add_3dsolid, 1), (msp.add_body, 2), (msp.add_region, 3)):
        entity = add()
        entity.sat = [line.replace("^caret", "^caret variant %d" % variant) for line in SAT]

    doc.layout("Layout1").add_line((0, 0), (297, 210))
    doc.saveas(path)


if __name__ == "__main__":
    main(sys.argv[1])
