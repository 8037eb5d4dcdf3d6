"""Reads a drawing's extents and active view with ezdxf and checks them against the entities.

Usage: extents.py FILE

Prints "extmin X Y Z", "extmax X Y Z", "view CX CY HEIGHT ASPECT" (the *ACTIVE viewport),
"box X Y Z X Y Z" (the box around the points ezdxf draws of the model-space entities, block
references resolved; "box none" for none) and "outside N", the number of entities with a point
beyond $EXTMIN/$EXTMAX by more than 1e-9 of the drawing's size. The points lie on the entities
(curves flattened to within 1e-8 of the size), so the box is the true one from inside. ezdxf's own
bbox module is not used: for arcs in turned planes it gives a box larger than the arc. Texts are
left out: their size depends on fonts the file does not hold. Reals are printed with repr (exact).
"""
import sys

import ezdxf
from ezdxf import disassemble
from ezdxf.math import BoundingBox

UNMEASURED = {"TEXT", "MTEXT", "ATTRIB", "ATTDEF"}


def main(path):
    doc = ezdxf.readfile(path)
    low = doc.header.get("$EXTMIN")
    high = doc.header.get("$EXTMAX")
    print("extmin", *map(repr, low))
    print("extmax", *map(repr, high))
    view = doc.viewports.get("*ACTIVE")[0]
    print("view", repr(view.dxf.center[0]), repr(view.dxf.center[1]), repr(view.dxf.height),
          repr(view.dxf.aspect_ratio))
    measured = [e for e in disassemble.recursive_decompose(doc.modelspace()) if e.dxftype() not in UNMEASURED]
    size = max(max(abs(h - l) for l, h in zip(low, high)), 1.0) if low[0] <= high[0] else 1.0
    boxes = [(entity, BoundingBox(disassemble.to_vertices(disassemble.to_primitives([entity], 1e-8 * size))))
             for entity in measured]
    whole = BoundingBox()
    for _, box in boxes:
        if box.has_data:
            whole.extend([box.extmin, box.extmax])
    print("box", *(map(repr, (*whole.extmin, *whole.extmax)) if whole.has_data else ["none"]))
    tolerance = 1e-9 * size
    outside = 0
    for entity, box in boxes:
        if not box.has_data:
            continue
        if any(box.extmin[i] < low[i] - tolerance or box.extmax[i] > high[i] + tolerance for i in range(3)):
            outside += 1
            print("# outside", entity.dxftype(), entity.dxf.handle, box.extmin, box.extmax)
    print("outside", outside)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
