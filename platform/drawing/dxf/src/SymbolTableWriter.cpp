/*
 * Writes the TABLES section, table by table in a fixed order: VPORT, LTYPE, LAYER, STYLE, VIEW,
 * UCS, APPID, DIMSTYLE, BLOCK_RECORD, then kept tables of other names. A table that the drawing
 * opened from a file kept goes out as the file held it. Failing that, the tables the drawing
 * models are written from their live records, and the rest get a small default. For modelled
 * tables, each record is written as the file held it or merged through WriteKeptObject. Records
 * the drawing did not take are slipped back in at their old positions. AllocateTableHandles must
 * run first, since the defaults use the handles it fills.
 */
#include "SymbolTableWriter.h"

#include "Angles.h"
#include "DrawingExtents.h"
#include "KeptDrawing.h"
#include "KeptRecordWriter.h"
#include "RaisedRecords.h"
#include "drawing/DbBlockTable.h"
#include "drawing/DbLayerTable.h"
#include "drawing/DbLinetypeTable.h"
#include "drawing/DbTextStyleTable.h"

namespace dxf::detail
{
namespace
{
void BeginTable(EntityWriter& out, const char* name, OdUInt64 handle, std::size_t count)
{
    TagSink& sink = out.sink();
    sink.text(0, "TABLE");
    sink.text(2, name);
    sink.handle(5, handle);
    // A table's owner is written as handle 0; the record count goes at group 70.
    sink.handle(330, 0);
    out.subclass("AcDbSymbolTable");
    sink.integer(70, static_cast<long long>(count));
}

void EndTable(EntityWriter& out)
{
    out.sink().text(0, "ENDTAB");
}

void BeginRecord(EntityWriter& out, const char* type, OdUInt64 handle, OdUInt64 table, const char* subclass,
                 int handleCode = 5)
{
    TagSink& sink = out.sink();
    sink.text(0, type);
    sink.handle(handleCode, handle);
    sink.handle(330, table);
    out.subclass("AcDbSymbolTableRecord");
    out.subclass(subclass);
}

// The records of a table of the drawing that are not erased.
std::vector<OdDbObjectId> LiveRecords(const OdDbObjectId& tableId)
{
    std::vector<OdDbObjectId> records;
    OdDbSymbolTablePtr table = tableId.safeOpenObject();
    // recordIds also lists erased records; those are not written and not counted.
    for (const OdDbObjectId& id : table->recordIds())
        if (!id.isErased())
            records.push_back(id);
    return records;
}

// The width / height of the viewport the drawing opens in.
constexpr double kViewportAspectRatio = 1.34;

// The active viewport looks down z at the middle of the model, from far enough to show it whole.
void WriteViewports(const TableHandles& h, const OdGeExtents3d& extents, EntityWriter& out)
{
    TagSink& sink = out.sink();
    // ViewShowing turns the extents into a centre and a height, written at 12 and 40; the other
    // values are fixed.
    const ViewOfExtents view = ViewShowing(extents, kViewportAspectRatio);
    BeginTable(out, "VPORT", h.viewportTable, 1);
    BeginRecord(out, "VPORT", h.activeViewport, h.viewportTable, "AcDbViewportTableRecord");
    sink.text(2, "*ACTIVE");
    sink.integer(70, 0);
    sink.point2d(10, 0.0, 0.0);
    sink.point2d(11, 1.0, 1.0);
    sink.point2d(12, view.centre.x, view.centre.y);
    sink.point2d(13, 0.0, 0.0);
    sink.point2d(14, 10.0, 10.0);
    sink.point2d(15, 10.0, 10.0);
    sink.point(16, 0.0, 0.0, 1.0);
    sink.point(17, 0.0, 0.0, 0.0);
    sink.real(40, view.height);
    sink.real(41, kViewportAspectRatio);
    sink.real(42, 50.0);
    sink.real(43, 0.0);
    sink.real(44, 0.0);
    sink.real(50, 0.0);
    sink.real(51, 0.0);
    sink.integer(71, 0);
    sink.integer(72, 1000);
    sink.integer(73, 1);
    sink.integer(74, 3);
    sink.integer(75, 0);
    sink.integer(76, 0);
    sink.integer(77, 0);
    sink.integer(78, 0);
    sink.integer(281, 0);
    sink.integer(65, 1);
    EndTable(out);
}

void WriteLinetype(const OdDbObjectId& id, OdUInt64 table, EntityWriter& out)
{
    TagSink& sink = out.sink();
    OdDbLinetypeTableRecordPtr linetype = id.safeOpenObject();
    BeginRecord(out, "LTYPE", out.fileHandle(linetype->getDbHandle().value()), table,
                "AcDbLinetypeTableRecord");
    sink.text(2, out.recordName(id));
    // The flags are always written as 0. The count at 73 and the number of 49/74 pairs both come
    // from numDashes, so they always agree.
    sink.integer(70, 0);
    out.text(3, linetype->comments());
    sink.integer(72, 65);
    sink.integer(73, linetype->numDashes());
    sink.real(40, linetype->patternLength());
    for (int i = 0; i < linetype->numDashes(); ++i)
    {
        sink.real(49, linetype->dashLengthAt(i));
        sink.integer(74, 0);
    }
}

void WriteLayer(const OdDbObjectId& id, OdUInt64 table, EntityWriter& out)
{
    TagSink& sink = out.sink();
    OdDbLayerTableRecordPtr layer = id.safeOpenObject();
    BeginRecord(out, "LAYER", out.fileHandle(layer->getDbHandle().value()), table, "AcDbLayerTableRecord");
    sink.text(2, out.recordName(id));
    // Frozen adds 1 and locked adds 4, so a layer that is both frozen and locked gets 5.
    sink.integer(70, (layer->isFrozen() ? 1 : 0) | (layer->isLocked() ? 4 : 0));
    const OdCmEntityColor color = layer->color().entityColor();
    // A layer has a real colour; an index beyond 1 to 255 would not read back.
    long long index = color.colorIndex();
    // An index of 0 or 256, or any other value outside 1 to 255, becomes 7. A layer that is off
    // with index 3 is written as -3.
    if (index < 1 || index > 255)
        index = 7;
    // A layer that is off has a negative colour.
    sink.integer(62, layer->isOff() ? -index : index);
    if (color.isByColor())
        sink.integer(420, static_cast<long long>(color.red()) << 16 |
                              static_cast<long long>(color.green()) << 8 | color.blue());
    const OdDbObjectId linetype = layer->linetypeObjectId();
    // A null or erased line type is written as "Continuous".
    if (!linetype.isNull() && !linetype.isErased())
        sink.text(6, out.recordName(linetype));
    else
        sink.text(6, "Continuous");
    // Group 290 appears only for a layer that does not plot.
    if (!layer->isPlottable())
        sink.integer(290, 0);
    sink.integer(370, layer->lineWeight());
}

void WriteTextStyle(const OdDbObjectId& id, OdUInt64 table, EntityWriter& out)
{
    TagSink& sink = out.sink();
    OdDbTextStyleTableRecordPtr style = id.safeOpenObject();
    BeginRecord(out, "STYLE", out.fileHandle(style->getDbHandle().value()), table,
                "AcDbTextStyleTableRecord");
    sink.text(2, out.recordName(id));
    sink.integer(70, 0);
    sink.real(40, style->textSize());
    sink.real(41, style->xScale());
    out.angle(50, style->obliquingAngle());
    sink.integer(71, 0);
    // Group 40 keeps the style's size even when it is 0; the last height at 42 uses 2.5 in that
    // case.
    sink.real(42, style->textSize() > 0.0 ? style->textSize() : 2.5);
    out.text(3, style->fileName());
    sink.text(4, "");
}

void WriteEmptyTable(EntityWriter& out, const char* name, OdUInt64 handle)
{
    // An empty table still gets its head, with a count of 0, and its ENDTAB.
    BeginTable(out, name, handle, 0);
    EndTable(out);
}

void WriteAppIds(const TableHandles& h, EntityWriter& out)
{
    // The only application is "ACAD", under the handles that AllocateTableHandles made.
    BeginTable(out, "APPID", h.appIdTable, 1);
    BeginRecord(out, "APPID", h.acadAppId, h.appIdTable, "AcDbRegAppTableRecord");
    out.sink().text(2, "ACAD");
    out.sink().integer(70, 0);
    EndTable(out);
}

void WriteDimStyles(const TableHandles& h, EntityWriter& out)
{
    BeginTable(out, "DIMSTYLE", h.dimStyleTable, 1);
    // DIMSTYLE heads carry a second marker after AcDbSymbolTable; WriteTableHead adds the same
    // marker when it writes this head anew.
    out.subclass("AcDbDimStyleTable");
    // Dimension styles carry their handle at group 105.
    BeginRecord(out, "DIMSTYLE", h.standardDimStyle, h.dimStyleTable, "AcDbDimStyleTableRecord", 105);
    out.sink().text(2, "Standard");
    out.sink().integer(70, 0);
    EndTable(out);
}

void WriteBlockRecord(const OdDbObjectId& id, OdUInt64 table, EntityWriter& out)
{
    // A block record gets only its name; its handle is the file handle mapped from the drawing's.
    BeginRecord(out, "BLOCK_RECORD", out.fileHandle(id.getHandle().value()), table, "AcDbBlockTableRecord");
    out.sink().text(2, out.recordName(id));
}

// A kept TABLE record with the count of records it now has; the default one when saving writes
// it anew or there is none.
void WriteTableHead(const KeptDrawing* kept, const KeptTable* table, const char* name, OdUInt64 handle,
                    std::size_t count, EntityWriter& out)
{
    // A new head is written when there is no kept drawing, no kept table, or no head kept as read.
    // Otherwise the file's head is replayed pair by pair, with every 70 replaced by the current
    // count; a head read with 70 = 12 for a table now holding 3 gets 70 = 3.
    if (!kept || !table || !table->headAsRead)
    {
        BeginTable(out, name, handle, count);
        if (std::string_view(name) == "DIMSTYLE")
            out.subclass("AcDbDimStyleTable");
        return;
    }
    for (const Tag& tag : table->headTags)
        if (tag.code == 70)
            out.sink().integer(70, static_cast<long long>(count));
        else
            out.sink().put(tag.code, tag.value);
}

// A table the drawing does not model, as the file held it.
void WriteKeptTable(const KeptDrawing& kept, const KeptTable& table, EntityWriter& out)
{
    OdUInt64 handle = 0;
    // The handle is only needed when the head is written anew. It is the head's handle, or, when
    // the file had no head, the owner its stray records named. A new handle is made when that is
    // 0.
    if (!table.headAsRead)
    {
        handle = table.head.empty() ? table.ownerOfStrays : table.headHandle;
        if (handle == 0)
            handle = out.newHandle();
    }
    WriteTableHead(&kept, &table, table.name.c_str(), handle, table.recordCount, out);
    WriteKeptRecords(table.records, handle, false, kept, out);
    // Stray records follow the table's records, written pair by pair without comments.
    for (const Span& stray : table.strayRecords)
        WriteKeptText(kept.text(stray), out.sink());
    EndTable(out);
}

// A table the drawing models: its records, and where the file held records the drawing did not
// take, those as the file held them.
void WriteModelledTable(const OdDbObjectId& tableId, const char* name, const KeptDrawing* kept,
                        const KeptTable* keptTable,
                        void (*writeRecord)(const OdDbObjectId&, OdUInt64, EntityWriter&), EntityWriter& out)
{
    // The table's handle in the file; it is both the head's handle and the owner handed to each
    // record.
    const OdUInt64 table = out.fileHandle(tableId.getHandle().value());
    const std::vector<OdDbObjectId> records = LiveRecords(tableId);
    const std::vector<KeptRecord> none;
    const std::vector<KeptRecord>& unmodelled = keptTable ? keptTable->unmodelled : none;
    // The count covers the live records and every entry of unmodelled.
    WriteTableHead(kept, keptTable, name, table, records.size() + unmodelled.size(), out);
    // A cursor into unmodelled; it only moves forward, so the entries must come in ascending
    // position.
    std::size_t next = 0;
    auto writeUnmodelledBefore = [&](std::size_t position)
    {
        // Every entry whose position is at or before the given one is written and passed over.
        for (; next < unmodelled.size() && unmodelled[next].position <= position; ++next)
            WriteKeptRecords(unmodelled[next].records, table, false, *kept, out);
    };
    OdDbSymbolTablePtr all = tableId.safeOpenObject();
    const auto& ids = all->recordIds();
    std::size_t index = 0;
    for (const OdDbObjectId& id : records)
    {
        // The position counts erased records too. With ids A, B (erased) and C, an entry at
        // position 1 is written after A (index 0) and before C (index 2).
        while (index < ids.size() && ids[index] != id)
            ++index;
        if (kept)
            writeUnmodelledBefore(index);
        // WriteKeptObject returns false, having written nothing, for a record that came from no
        // kept record; the record writer alone then writes it. The lambda lets the kept path run
        // the same writer for merging.
        if (!kept ||
            !WriteKeptObject(id.getHandle().value(), table, *kept, out, [&] { writeRecord(id, table, out); }))
            writeRecord(id, table, out);
    }
    if (kept)
        writeUnmodelledBefore(static_cast<std::size_t>(-1));
    EndTable(out);
}

const KeptTable* KeptTableNamed(const KeptDrawing* kept, std::string_view name)
{
    // Null when no drawing was kept; otherwise the first kept table with that name.
    if (kept)
        for (const KeptTable& table : kept->tables)
            if (table.name == name)
                return &table;
    return nullptr;
}

} // namespace

void WriteTableRecord(const OdDbObjectId& id, OdUInt64 table, EntityWriter& out)
{
    const OdRxClass* type = id.objectClass();
    // The class is matched exactly; a record of any other class writes nothing.
    if (type == OdDbLayerTableRecord::desc())
        WriteLayer(id, table, out);
    else if (type == OdDbLinetypeTableRecord::desc())
        WriteLinetype(id, table, out);
    else if (type == OdDbTextStyleTableRecord::desc())
        WriteTextStyle(id, table, out);
    else if (type == OdDbBlockTableRecord::desc())
        WriteBlockRecord(id, table, out);
}

void AllocateTableHandles(TableHandles& h, const KeptDrawing* kept, EntityWriter& out)
{
    // An opened drawing has the file's tables; only those it lacks are made.
    auto lacks = [kept](const char* name) { return KeptTableNamed(kept, name) == nullptr; };
    if (lacks("VPORT"))
    {
        h.viewportTable = out.newHandle();
        h.activeViewport = out.newHandle();
    }
    if (lacks("VIEW"))
        h.viewTable = out.newHandle();
    if (lacks("UCS"))
        h.ucsTable = out.newHandle();
    if (lacks("APPID"))
    {
        h.appIdTable = out.newHandle();
        h.acadAppId = out.newHandle();
    }
    if (lacks("DIMSTYLE"))
    {
        h.dimStyleTable = out.newHandle();
        h.standardDimStyle = out.newHandle();
    }
}

void WriteSymbolTables(const OdDbDatabase& database, const TableHandles& handles,
                       const OdGeExtents3d& extents, const KeptDrawing* kept, EntityWriter& out)
{
    out.sink().text(0, "SECTION");
    out.sink().text(2, "TABLES");
    auto keptOr = [&](const char* name, auto writeDefault)
    {
        if (const KeptTable* table = KeptTableNamed(kept, name))
            WriteKeptTable(*kept, *table, out);
        else
            writeDefault();
    };
    keptOr("VPORT", [&] { WriteViewports(handles, extents, out); });
    WriteModelledTable(database.getLinetypeTableId(), "LTYPE", kept, KeptTableNamed(kept, "LTYPE"),
                       &WriteLinetype, out);
    WriteModelledTable(database.getLayerTableId(), "LAYER", kept, KeptTableNamed(kept, "LAYER"), &WriteLayer,
                       out);
    WriteModelledTable(database.getTextStyleTableId(), "STYLE", kept, KeptTableNamed(kept, "STYLE"),
                       &WriteTextStyle, out);
    keptOr("VIEW", [&] { WriteEmptyTable(out, "VIEW", handles.viewTable); });
    keptOr("UCS", [&] { WriteEmptyTable(out, "UCS", handles.ucsTable); });
    keptOr("APPID", [&] { WriteAppIds(handles, out); });
    keptOr("DIMSTYLE", [&] { WriteDimStyles(handles, out); });
    WriteModelledTable(database.getBlockTableId(), "BLOCK_RECORD", kept, KeptTableNamed(kept, "BLOCK_RECORD"),
                       &WriteBlockRecord, out);
    // Tables of other names, which no reader here knows, where they can do no harm.
    if (kept)
        for (const KeptTable& table : kept->tables)
            if (!table.modelled && !TableRecordSubclass(table.name))
                WriteKeptTable(*kept, table, out);
    out.sink().text(0, "ENDSEC");
}
} // namespace dxf::detail
