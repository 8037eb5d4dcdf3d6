"""Drawings at the edges of what readers meet, and checks of what saving made of them.

Usage: edge_drawings.py write KIND FILE
       edge_drawings.py check KIND ORIGINAL SAVED

write: ezdxf writes a small drawing, which is then damaged or stretched as KIND says (see
KINDS). check: SAVED, the drawing saved after an import into ORIGINAL, loads in ezdxf whenever
ORIGINAL does, holds ORIGINAL's model-space entities, and is what KIND expects; prints one line per
finding and exits with 1 when there is one.
"""
import collections
import re
import sys

import ezdxf


def text_of(doc):
    stream = __import__("io").StringIO()
    doc.write(stream)
    return stream.getvalue()


def base(version="R2000"):
    doc = ezdxf.new(version)
    doc.header["$INSUNITS"] = 4
    msp = doc.modelspace()
    msp.add_line((0, 0), (10, 10))
    msp.add_circle((5, 5), 2)
    return doc


def replace_once(text, old, new):
    if text.count(old) < 1:
        raise SystemExit(f"fixture: {old!r} not found")
    return text.replace(old, new, 1)


def handle_of(text, record):
    """The handle of the first record of that type."""
    match = re.search(r"\n  0\n" + record + r"\n  5\n([0-9A-F]+)\n", text)
    if not match:
        raise SystemExit(f"fixture: no {record} with a handle")
    return match.group(1)


def move_record(text, record, name, into=None):
    """Moves the record of that type and name to after the end of its table, or to the end of
    the table `into`."""
    start = text.index(f"  0\n{record}\n  5\n")
    while f"\n  2\n{name}\n" not in text[start:text.index("  0\n", start + 4)]:
        start = text.index(f"  0\n{record}\n", start + 4)
    end = text.index("  0\n", start + 4)
    moved = text[start:end]
    text = text[:start] + text[end:]
    if into:
        table_end = text.index("  0\nENDTAB\n", text.index(f"  0\nTABLE\n  2\n{into}\n"))
    else:
        table_end = text.index("  0\nENDTAB\n", start) + len("  0\nENDTAB\n")
    return text[:table_end] + moved + text[table_end:]


def write_records_outside_table():
    # The BLOCK_RECORD table loses its TABLE record, so that its records stand after the previous
    # table; a layer and an application name stand after the end of their tables, a text style in
    # the table of layers.
    doc = base()
    doc.layers.add("Walls", color=3)
    doc.appids.add("TARVEX_TEST")
    doc.styles.add("Notes", font="arial.ttf")
    block = doc.blocks.new("Part")
    block.add_line((0, 0), (1, 0), dxfattribs={"layer": "Walls"})
    doc.modelspace().add_blockref("Part", (20, 0)).set_xdata("TARVEX_TEST", [(1000, "kept")])
    text = text_of(doc)
    start = text.index("  0\nTABLE\n  2\nBLOCK_RECORD\n")
    first = text.index("  0\nBLOCK_RECORD\n", start)
    text = text[:start] + text[first:]
    text = move_record(text, "LAYER", "Walls")
    text = move_record(text, "STYLE", "Notes", into="LAYER")
    return move_record(text, "APPID", "TARVEX_TEST")


def write_no_units():
    # A sheet in inches from a program that writes no units.
    doc = base()
    doc.header["$INSUNITS"] = 1
    text = text_of(doc)
    text = re.sub(r"  9\n\$INSUNITS\n 70\n\s*\d+\n", "", text)
    return re.sub(r"  9\n\$MEASUREMENT\n 70\n\s*\d+\n", "", text)


def write_eof_with_blanks():
    text = text_of(base())
    text = replace_once(text, "  0\nLINE\n", "  0\nLINE  \n")
    text = replace_once(text, "  0\nSECTION\n  2\nENTITIES\n", "  0\nSECTION \n  2\nENTITIES\t\n")
    assert text.endswith("  0\nEOF\n")
    return text[:-1] + " "


def write_data_after_eof():
    return text_of(base()) + "\x1a\nnot a group code\nmore of another program\n"


def write_seed_at_the_end():
    text = text_of(base())
    return re.sub(r"(\$HANDSEED\n  5\n)[0-9A-F]+\n", r"\g<1>FFFFFFFFFFFFFFFF\n", text)


def write_handles_at_the_end():
    # A record with a handle so high that none is left above it for new objects.
    text = write_seed_at_the_end()
    circle = handle_of(text, "CIRCLE")
    return replace_once(text, "  0\nCIRCLE\n  5\n" + circle + "\n", "  0\nCIRCLE\n  5\nFFFFFFFFFFFFFFFE\n")


HUGE_NAME = "Layer " + "L" * (5 << 20)


def write_huge_layer_name():
    doc = base()
    doc.layers.add("Huge")
    doc.modelspace().add_line((0, 0), (5, 0), dxfattribs={"layer": "Huge"})
    return text_of(doc).replace("\nHuge\n", "\n" + HUGE_NAME + "\n")


def write_r12_to_raise():
    # What raising to R2000 must keep: an arc facing down, a polyline's own colour (its vertices
    # have none), a layer's "referenced" flag, a line type named in capitals; and handles given
    # twice, which R2000 does not allow.
    doc = ezdxf.new("R12")
    msp = doc.modelspace()
    doc.layers.add("Walls", color=2).dxf.flags = 64
    msp.add_line((0, 0), (10, 0), dxfattribs={"layer": "Walls", "linetype": "CONTINUOUS"})
    msp.add_arc((5, 5), 3, 10, 80, dxfattribs={"extrusion": (0, 0, -1)})
    msp.add_polyline2d([(0, 0), (1, 1), (2, 0)], dxfattribs={"color": 1})
    msp.add_polyline3d([(0, 0, 0), (1, 1, 1), (2, 0, 2)])
    text = text_of(doc)
    line = handle_of(text, "LINE")
    # Every vertex takes the line's handle.
    return re.sub(r"(\n  0\nVERTEX\n  5\n)[0-9A-F]+\n", r"\g<1>" + line + r"\n", text)


def write_mtext_far_away():
    doc = base()
    doc.modelspace().add_mtext("A note\\Pfar from the rest", dxfattribs={"insert": (100, 50), "char_height": 5})
    return text_of(doc)


def write_spline_of_huge_degree():
    doc = base()
    doc.modelspace().add_spline_control_frame([(0, 0), (1, 2), (3, 1), (4, 4)])
    text = text_of(doc)
    spline = text.index("  0\nSPLINE\n")
    degree = text.index(" 71\n", spline)
    end = text.index("\n", degree + 4)
    return text[:degree] + " 71\n2147483647" + text[end:]


def write_insert_cycle():
    doc = base()
    doc.blocks.new("A").add_blockref("B", (1, 0))
    doc.blocks.new("B").add_blockref("A", (0, 1))
    doc.modelspace().add_blockref("A", (30, 0))
    return text_of(doc)


def write_block_inserting_itself():
    doc = base()
    doc.blocks.new("Loop").add_blockref("Loop", (1, 1))
    doc.modelspace().add_blockref("Loop", (30, 0))
    return text_of(doc)


def write_insert_of_model_space():
    doc = base()
    doc.blocks.new("Holder").add_blockref("*Model_Space", (0, 0))
    return text_of(doc)


def write_duplicate_handles():
    text = text_of(base())
    line, circle = handle_of(text, "LINE"), handle_of(text, "CIRCLE")
    return replace_once(text, "  0\nCIRCLE\n  5\n" + circle + "\n", "  0\nCIRCLE\n  5\n" + line + "\n")


def write_handle_zero():
    text = text_of(base())
    circle = handle_of(text, "CIRCLE")
    return replace_once(text, "  0\nCIRCLE\n  5\n" + circle + "\n", "  0\nCIRCLE\n  5\n0\n")


def write_invalid_utf8():
    doc = base("R2018")
    doc.modelspace().add_text("Cafe MARK", dxfattribs={"insert": (0, -10)})
    # Latin-1 bytes where UTF-8 belongs: written as bytes below.
    return text_of(doc).replace("Cafe MARK", "Caf\udce9 \udcff")


KINDS = {
    "records-outside-table": write_records_outside_table,
    "no-units": write_no_units,
    "eof-with-blanks": write_eof_with_blanks,
    "data-after-eof": write_data_after_eof,
    "seed-at-the-end": write_seed_at_the_end,
    "handles-at-the-end": write_handles_at_the_end,
    "huge-layer-name": write_huge_layer_name,
    "r12-to-raise": write_r12_to_raise,
    "mtext-far-away": write_mtext_far_away,
    "spline-of-huge-degree": write_spline_of_huge_degree,
    "insert-cycle": write_insert_cycle,
    "block-inserting-itself": write_block_inserting_itself,
    "insert-of-model-space": write_insert_of_model_space,
    "duplicate-handles": write_duplicate_handles,
    "handle-zero": write_handle_zero,
    "invalid-utf8": write_invalid_utf8,
}


def read_bytes(path):
    with open(path, "rb") as file:
        return file.read()


def header_names(raw):
    return set(re.findall(rb"\n  9\n(\$[A-Z0-9_]+)\r?\n", raw))


def handles_and_owners(raw):
    """The handles of the records, and every owner (330) named."""
    lines = raw.decode("utf-8", "surrogateescape").splitlines()
    handles, owners = [], []
    record = None
    for i in range(0, len(lines) - 1, 2):
        code, value = lines[i].strip(), lines[i + 1]
        if code == "0":
            record = value.strip()
        elif code == ("105" if record == "DIMSTYLE" else "5") and record != "SECTION":
            handles.append(value.upper())
        elif code == "330":
            owners.append(value.upper())
    return handles, owners


def check(kind, original_path, saved_path):
    findings = []
    try:
        original = ezdxf.readfile(original_path)
    except Exception:  # noqa: BLE001 - a damaged original that ezdxf refuses
        original = None
    try:
        saved = ezdxf.readfile(saved_path)
    except Exception as error:  # noqa: BLE001
        saved = None
        if original is not None or kind == "records-outside-table":
            findings.append(f"ezdxf cannot load the saved drawing: {error}")
    if original is not None and saved is not None:
        before = collections.Counter(e.dxftype() for e in original.modelspace())
        after = collections.Counter(e.dxftype() for e in saved.modelspace())
        if before - after:
            findings.append(f"model space lost {dict(before - after)}")
    raw_original, raw = read_bytes(original_path), read_bytes(saved_path)
    handles, owners = handles_and_owners(raw)

    if kind == "records-outside-table" and saved is not None:
        dangling = sorted(set(owners) - set(handles) - {"0"})
        if dangling:
            findings.append(f"owners that are no record: {dangling}")
        if len(handles) != len(set(handles)):
            findings.append("handles given twice")
        auditor = saved.audit()
        for error in auditor.errors:
            findings.append(f"audit: {error.message}")
        if "PART" not in {b.name.upper() for b in saved.blocks}:
            findings.append("block Part lost")
        if "Walls" not in saved.layers or "TARVEX_TEST" not in saved.appids or "Notes" not in saved.styles:
            findings.append("a layer, a text style or an application name outside its table was lost")
    elif kind == "seed-at-the-end":
        original_handles = handles_and_owners(raw_original)[0]
        if len(handles) != len(set(handles)):
            findings.append("handles given twice")
        largest = max(int(h, 16) for h in original_handles)
        seed = int(saved.header["$HANDSEED"], 16) if saved is not None else 0
        for handle in set(handles) - set(original_handles):
            if not largest < int(handle, 16) < seed:
                findings.append(f"new handle {handle} not between the file's largest {largest:X} and "
                                f"$HANDSEED {seed:X}")
    elif kind == "eof-with-blanks" and saved is not None:
        if len(saved.modelspace().query("CIRCLE")) != 1:
            findings.append("the entities of a section named with blanks after it were not read")
    elif kind == "no-units":
        names = header_names(raw)
        for name in (b"$INSUNITS", b"$MEASUREMENT"):
            if name in names:
                findings.append(f"{name.decode()} added to a drawing that had none")
    elif kind == "r12-to-raise" and saved is not None:
        if len(handles) != len(set(handles)):
            repeated = sorted(h for h, n in collections.Counter(handles).items() if n > 1)
            findings.append(f"handles given twice: {repeated}")
        dangling = sorted(set(owners) - set(handles) - {"0"})
        if dangling:
            findings.append(f"owners that are no record: {dangling}")
        arc = saved.modelspace().query("ARC")[0]
        before = original.modelspace().query("ARC")[0]
        for key in ("center", "radius", "start_angle", "end_angle", "extrusion"):
            if arc.dxf.get(key) != before.dxf.get(key):
                findings.append(f"ARC {key} {before.dxf.get(key)} became {arc.dxf.get(key)}")
        for polyline in saved.modelspace().query("POLYLINE"):
            if any(vertex.dxf.hasattr("color") for vertex in polyline.vertices):
                findings.append("a VERTEX got a colour of its own")
        if not saved.layers.get("Walls").dxf.flags & 64:
            findings.append("layer Walls lost its flag 64")
        if saved.modelspace().query("LINE")[0].dxf.linetype != "CONTINUOUS":
            findings.append("the LINE's line type changed its case")
        auditor = saved.audit()
        for error in auditor.errors:
            findings.append(f"audit: {error.message}")
    elif kind == "mtext-far-away" and saved is not None:
        high, low = saved.header["$EXTMAX"], saved.header["$EXTMIN"]
        if high[0] < 100 + 5 or low[1] > 50 - 5:
            findings.append(f"extents {tuple(low)} {tuple(high)} leave the MTEXT at (100, 50) out")
    elif kind == "huge-layer-name":
        if raw.count(b"\n" + HUGE_NAME.encode() + b"\n") != 2:
            findings.append("the layer and the line on it did not keep the name")
    elif kind == "spline-of-huge-degree":
        if b" 71\n2147483647\n" not in raw:
            findings.append("the SPLINE record was not kept as the file held it")
    elif kind in ("insert-cycle", "block-inserting-itself", "insert-of-model-space"):
        if raw_original.count(b"\nINSERT\n") > raw.count(b"\nINSERT\n"):
            findings.append("a block reference was lost")
    elif kind == "duplicate-handles":
        repeated = [h for h, n in collections.Counter(handles_and_owners(raw_original)[0]).items() if n > 1]
        for handle in repeated:
            if handles.count(handle) < 2:
                findings.append(f"the records that shared handle {handle} do not any more")
    elif kind == "handle-zero":
        if b"\n  0\nCIRCLE\n  5\n0\n" not in raw:
            findings.append("the CIRCLE with handle 0 was not kept as the file held it")
    elif kind == "invalid-utf8":
        if b"Caf\xe9 \xff" not in raw:
            findings.append("the text that is not UTF-8 was not kept as the file held it")

    print(f"{kind}: findings {len(findings)}")
    for finding in findings:
        print(finding)
    return 1 if findings else 0


def main(argv):
    if len(argv) == 4 and argv[1] == "write" and argv[2] in KINDS:
        text = KINDS[argv[2]]()
        with open(argv[3], "wb") as file:
            file.write(text.encode("utf-8", "surrogateescape"))
        return 0
    if len(argv) == 5 and argv[1] == "check" and argv[2] in KINDS:
        return check(argv[2], argv[3], argv[4])
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
