"""Checks with ezdxf that a drawing saved after opening ORIGINAL lost nothing of it.

Usage: check_kept.py ORIGINAL SAVED

SAVED must have ORIGINAL's version (R2000 for older ones), audit clean, and hold everything
ORIGINAL held with the same handles: entities by type in each layout and block, objects by
type, table entries, header variables and their values, extended data, extension
dictionaries. Entities SAVED has beyond those are new (the import's): their handles lie above
ORIGINAL's $HANDSEED, and $HANDSEED lies above every handle. Prints one line per finding and
exits with 1 when there is one.
"""
import collections
import sys

import ezdxf

original_path, saved_path = sys.argv[1], sys.argv[2]
original = ezdxf.readfile(original_path)
saved = ezdxf.readfile(saved_path)
findings = []


def find(text):
    findings.append(text)


expected_version = original.dxfversion if original.dxfversion >= "AC1015" else "AC1015"
if saved.dxfversion != expected_version:
    find(f"version {saved.dxfversion}, expected {expected_version}")

auditor = saved.audit()
for error in auditor.errors:
    find(f"audit: {error.message}")


def entity_counts(layout):
    return collections.Counter(e.dxftype() for e in layout)


def layouts_of(doc):
    spaces = {"*MODEL_SPACE": doc.modelspace()}
    for layout in doc.layouts:
        spaces[layout.block_record.dxf.name.upper()] = layout
    return spaces


original_spaces, saved_spaces = layouts_of(original), layouts_of(saved)
for name, layout in original_spaces.items():
    before = entity_counts(layout)
    after = entity_counts(saved_spaces[name]) if name in saved_spaces else collections.Counter()
    lost = before - after
    if lost:
        find(f"layout {name}: lost {dict(lost)}")
    if name != "*MODEL_SPACE" and after - before:
        find(f"layout {name}: more {dict(after - before)}")

saved_blocks = {b.name.upper(): b for b in saved.blocks}
for block in original.blocks:
    if block.block_record.is_any_layout:
        continue
    other = saved_blocks.get(block.name.upper())
    if other is None:
        find(f"block {block.name} lost")
    elif entity_counts(block) != entity_counts(other):
        find(f"block {block.name}: {dict(entity_counts(block))} became {dict(entity_counts(other))}")

if original.dxfversion >= "AC1015":
    before = collections.Counter(o.dxftype() for o in original.objects)
    after = collections.Counter(o.dxftype() for o in saved.objects)
    if before - after:
        find(f"objects lost: {dict(before - after)}")

for table_name in ("layers", "linetypes", "styles", "dimstyles", "appids", "ucs", "views", "viewports"):
    before = {entry.dxf.name.upper() for entry in getattr(original, table_name)}
    after = {entry.dxf.name.upper() for entry in getattr(saved, table_name)}
    if before - after:
        find(f"{table_name} lost: {sorted(before - after)}")

# Header variables: every one kept, with its value; those that say when and how the drawing was
# last saved may change.
CHANGING = {"$HANDSEED", "$ACADVER", "$EXTMIN", "$EXTMAX", "$TDUPDATE", "$TDUUPDATE", "$TDINDWG",
            "$TDUSRTIMER", "$LIMMIN", "$LIMMAX", "$CLAYER", "$DWGCODEPAGE", "$TDCREATE", "$TDUCREATE",
            "$FINGERPRINTGUID", "$VERSIONGUID"}
for name in original.header.varnames():
    if name not in saved.header:
        find(f"header variable {name} lost")
    elif name not in CHANGING and original.header[name] != saved.header[name]:
        find(f"header variable {name}: {original.header[name]!r} became {saved.header[name]!r}")

# Records by handle as the files hold them (ezdxf gives handles of its own to what it makes on
# loading): the same type, extended data and extension dictionary.
def records_by_handle(path):
    records = {}
    with open(path, encoding="utf-8", errors="surrogateescape") as file:
        lines = file.read().splitlines()
    record_type = None
    for i in range(0, len(lines) - 1, 2):
        code, value = lines[i].strip(), lines[i + 1]
        if code == "0":
            record_type = value if value != "SECTION" else None
            handle_code = "105" if value == "DIMSTYLE" else "5"
        elif code == handle_code and record_type is not None:
            records[value.upper()] = record_type
            record_type = None
    return records


original_records, saved_records = records_by_handle(original_path), records_by_handle(saved_path)
seed = int(original.header.get("$HANDSEED", "0"), 16)
for handle, record_type in original_records.items():
    if saved_records.get(handle) != record_type:
        find(f"{record_type} {handle} became {saved_records.get(handle)}")
        continue
    entity = original.entitydb.get(handle)
    other = saved.entitydb.get(handle)
    if entity is None or other is None:
        continue
    before_attribs = entity.dxf.all_existing_dxf_attribs()
    after_attribs = other.dxf.all_existing_dxf_attribs()
    for key, value in before_attribs.items():
        old_file = original.dxfversion < "AC1015"
        # ezdxf gives an old file's records handles to objects it makes on loading; a zero that
        # an old file writes for every dimension has no place in R2000's subclass of its kind.
        if old_file and (key.endswith("_handle") or (key not in after_attribs and not value)):
            continue
        # Names of table records are the same in any letter case.
        if key in ("linetype", "layer", "style", "dimstyle") and isinstance(value, str) and \
                after_attribs.get(key, "").upper() == value.upper():
            continue
        if key not in ("handle", "owner") and (key not in after_attribs or after_attribs[key] != value):
            find(f"{entity.dxftype()} {handle}: {key} {value!r} became {after_attribs.get(key)!r}")
    if entity.xdata is not None:
        for appid, tags in entity.xdata.data.items():
            if other.xdata is None or appid not in other.xdata.data or list(other.xdata.get(appid)) != list(tags):
                find(f"{entity.dxftype()} {handle}: extended data of {appid} lost")
    if entity.has_extension_dict:
        if not other.has_extension_dict:
            find(f"{entity.dxftype()} {handle}: extension dictionary lost")
        elif set(entity.get_extension_dict().keys()) != set(other.get_extension_dict().keys()):
            find(f"{entity.dxftype()} {handle}: extension dictionary changed")

saved_seed = int(saved.header["$HANDSEED"], 16)
for handle, record_type in saved_records.items():
    value = int(handle, 16)
    if value >= saved_seed:
        find(f"{record_type} {handle} not below $HANDSEED {saved_seed:X}")
    if handle not in original_records and value < seed:
        find(f"new {record_type} {handle} below the original $HANDSEED {seed:X}")

print(f"version {saved.dxfversion}; entities in model space {len(saved.modelspace())}; "
      f"objects {len(saved.objects)}; findings {len(findings)}")
for finding in findings:
    print(finding)
sys.exit(1 if findings else 0)
