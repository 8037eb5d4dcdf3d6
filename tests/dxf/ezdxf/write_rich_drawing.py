"""Writes a drawing of another program's kind, with much that our drawing does not model.

Usage: write_rich_drawing.py FILE VERSION     (VERSION: R12, R2000, R2004, R2007, R2010, R2013, R2018)

Dimensions with their blocks and styles, attributes (ATTDEF in a block, INSERT with ATTRIB),
many layers, line types and text styles, extended data with its APPID, and from R2000 on an
extension dictionary with an XRECORD, an ACAD_TABLE, a MULTILEADER, a MESH, a 3DSOLID, an IMAGE
with its IMAGEDEF, a HATCH with spline edges, and a second layout with paper-space viewports.
"""
import sys

import ezdxf

path, version = sys.argv[1], sys.argv[2]
doc = ezdxf.new(version, setup=True)
msp = doc.modelspace()
modern = version != "R12"

for i in range(40):
    doc.layers.add(f"Layer {i:02d}", color=1 + i % 200)
for i in range(8):
    doc.styles.add(f"Style {i}", font="arial.ttf")
doc.appids.add("TARVEX_TEST")

# Block with attribute definitions, referenced with attributes.
block = doc.blocks.new("TitleBlock")
block.add_line((0, 0), (100, 0), dxfattribs={"layer": "Layer 01"})
block.add_attdef("TITLE", (5, 5), dxfattribs={"height": 2.5})
block.add_attdef("DRAWN", (5, 10), dxfattribs={"height": 2.5})
reference = msp.add_blockref("TitleBlock", (200, 0))
reference.add_auto_attribs({"TITLE": "Pump housing", "DRAWN": "Ann"})

# Plain entities with extended data.
line = msp.add_line((0, 0), (50, 25), dxfattribs={"layer": "Layer 03"})
line.set_xdata("TARVEX_TEST", [(1000, "kept"), (1040, 3.5), (1070, 7)])
# Group codes our drawing does not model: line type scale, and from R2000 on transparency.
line.dxf.ltscale = 2.5
if modern:
    line.dxf.transparency = 0x02000040
circle = msp.add_circle((10, 10), 4, dxfattribs={"layer": "Layer 04", "linetype": "DASHED"})
msp.add_text("Section A-A", dxfattribs={"style": "Style 2", "height": 3}).set_placement((0, -20))

# Dimensions, rendered into their anonymous blocks, with a style of their own.
doc.dimstyles.new("Tarvex", dxfattribs={"dimtxt": 2.5, "dimasz": 2.0})
msp.add_linear_dim(base=(0, 30), p1=(0, 0), p2=(50, 0), dimstyle="Tarvex").render()
msp.add_radius_dim(center=(10, 10), radius=4, angle=45, dimstyle="EZ_RADIUS").render()
if modern:
    msp.add_aligned_dim(p1=(0, 0), p2=(50, 25), distance=5).render()

if modern:
    # Extension dictionary with an XRECORD.
    xdict = circle.new_extension_dict()
    record = xdict.add_xrecord("TARVEX_NOTE")
    record.reset([(1, "note on a circle"), (40, 1.25)])

    msp.add_mesh().vertices = [(0, 0, 0), (1, 0, 0), (1, 1, 0), (0, 1, 1)]
    mesh = msp.add_mesh()
    with mesh.edit_data() as data:
        data.vertices = [(0, 0, 0), (10, 0, 0), (10, 10, 0), (0, 10, 0)]
        data.faces = [(0, 1, 2, 3)]

    leader = msp.add_multileader_mtext("Standard")
    leader.set_content("Bore 12H7")
    leader.add_leader_line(ezdxf.render.mleader.ConnectionSide.left, [ezdxf.math.Vec2(-20, -20)])
    leader.build(insert=ezdxf.math.Vec2(0, -10))

    solid = msp.add_3dsolid()
    if doc.dxfversion <= "AC1024":
        solid.sat = ["700 0 1 0", "@33 Tarvex test", "End-of-ACIS-data"]

    image_def = doc.add_image_def(filename="photo.png", size_in_pixel=(640, 360))
    msp.add_image(image_def, insert=(300, 0), size_in_units=(64, 36))

    hatch = msp.add_hatch(color=3)
    edges = hatch.paths.add_edge_path()
    edges.add_line((0, 0), (10, 0))
    edges.add_spline(control_points=[(10, 0), (12, 5), (8, 10), (0, 10)], knot_values=[0, 0, 0, 0, 1, 1, 1, 1],
                     degree=3)
    edges.add_line((0, 10), (0, 0))

    sheet = doc.layouts.new("Sheet A")
    sheet.add_viewport(center=(100, 100), size=(150, 100), view_center_point=(25, 10), view_height=80)
    sheet.add_viewport(center=(250, 100), size=(80, 80), view_center_point=(200, 0), view_height=40)
    sheet.add_text("Sheet note", dxfattribs={"height": 5}).set_placement((10, 10))
    doc.layout("Layout1").add_line((0, 0), (10, 10))

    # A table, which ezdxf does not build: its tags, with the anonymous block it draws with.
    table_block = doc.blocks.new_anonymous_block("T")
    table_block.add_line((0, 0), (40, 0))
    doc.entitydb  # noqa: B018 (the table joins through the tag loader below)
    from ezdxf.lldxf.tags import Tags
    from ezdxf.lldxf.extendedtags import ExtendedTags
    from ezdxf.entities import factory

    handle = doc.entitydb.next_handle()
    tags = ExtendedTags(Tags.from_text(
        f"0\nACAD_TABLE\n5\n{handle}\n330\n{msp.block_record_handle}\n100\nAcDbEntity\n8\n0\n"
        f"100\nAcDbBlockReference\n2\n{table_block.name}\n10\n0.0\n20\n-50.0\n30\n0.0\n"
        f"100\nAcDbTable\n280\n0\n343\n{table_block.block_record_handle}\n11\n1.0\n21\n0.0\n31\n0.0\n"
        "90\n22\n91\n1\n92\n1\n93\n0\n94\n0\n95\n0\n96\n0\n141\n8.0\n142\n40.0\n"
        "171\n1\n172\n0\n173\n0\n174\n0\n175\n1\n176\n1\n91\n262177\n178\n0\n145\n0.0\n92\n0\n"
        "301\nCELL_VALUE\n93\n6\n90\n4\n1\nPart list\n94\n0\n300\n\n302\nPart list\n304\nACVALUE_END\n"))
    table = factory.load(tags, doc)
    doc.entitydb.add(table)
    msp.add_entity(table)

doc.header["$INSUNITS"] = 4
doc.header["$LUNITS"] = 2
doc.saveas(path)
