"""Reads a drawing with ezdxf and tells how deep its blocks nest (without ezdxf's audit, whose
cycle check recurses once per level and stops at Python's recursion limit).

Usage: nesting.py FILE

Prints "blocks N" (the blocks other than the layouts), "depth N" (the longest chain of block
references from model space: 1 for a reference to a block holding no reference), "references N"
(block references reached from model space, each block's counted once) and "extmax X Y Z"
("extmax none" without $EXTMAX).
"""
import sys

import ezdxf


def main(path):
    doc = ezdxf.readfile(path)
    inserts = {block.name.lower(): [entity.dxf.name.lower() for entity in block if entity.dxftype() == "INSERT"]
               for block in doc.blocks}
    print("blocks", sum(1 for name in inserts if not name.startswith(("*model_space", "*paper_space"))))
    depth = {}
    references = 0
    # Depth first with a list of our own, each block once: a block's depth is known once every
    # block it references is.
    stack = [("*model_space", False)]
    while stack:
        name, children_done = stack.pop()
        if name in depth and not children_done:
            continue
        inner = inserts.get(name, [])
        if not children_done:
            references += len(inner)
            stack.append((name, True))
            stack.extend((child, False) for child in inner if child not in depth)
            continue
        depth[name] = 1 + max((depth.get(child, 0) for child in inner), default=0)
    print("depth", depth["*model_space"] - 1)
    print("references", references)
    extmax = doc.header.get("$EXTMAX")
    print("extmax", *(map(repr, extmax) if extmax else ["none"]))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
