/*
 * Writes the TABLES section in a fixed order. VPORT comes from the content, then the drawing's
 * LTYPE, LAYER and STYLE tables, then VIEW, UCS, APPID and DIMSTYLE from the content, then
 * BLOCK_RECORD, then any other tables the content holds. Each modelled table merges the records
 * the content keeps with the drawing's records that are not erased, in the order of the table's
 * full id list. Each drawing record goes through content.writeObject, which may write it, replace
 * it or add to it.
 */
#include "write/SymbolTableWriter.h"

#include "drawing/DbBlockTable.h"
#include "drawing/DbLayerTable.h"
#include "drawing/DbLinetypeTable.h"
#include "drawing/DbTextStyleTable.h"
#include "entities/Angles.h"
#include "write/TableFrames.h"

namespace dxf::detail
{
namespace
{
// The records of a table of the drawing that are not erased.
std::vector<OdDbObjectId> LiveRecords(const OdDbObjectId& tableId)
{
    std::vector<OdDbObjectId> records;
    // Records keep the table's order, which WriteModelledTable relies on to place the kept
    // records.
    OdDbSymbolTablePtr table = tableId.safeOpenObject();
    for (const OdDbObjectId& id : table->recordIds())
        if (!id.isErased())
            records.push_back(id);
    return records;
}

void WriteLinetype(const OdDbObjectId& id, OdUInt64 table, EntityWriter& out)
{
    TagSink& sink = out.sink();
    OdDbLinetypeTableRecordPtr linetype = id.safeOpenObject();
    BeginTableRecord(out, "LTYPE", out.fileHandle(linetype->getDbHandle().value()), table,
                     "AcDbLinetypeTableRecord");
    // The name comes from recordName, so it is encoded for the file and cached.
    sink.text(2, out.recordName(id));
    sink.integer(70, 0);
    out.text(3, linetype->comments());
    sink.integer(72, 65);
    // The count and the loop both read numDashes, so the count always matches the number of dash
    // pairs that follow.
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
    BeginTableRecord(out, "LAYER", out.fileHandle(layer->getDbHandle().value()), table,
                     "AcDbLayerTableRecord");
    sink.text(2, out.recordName(id));
    // Frozen sets 1 and locked sets 4: a layer that is both is written with 5.
    sink.integer(70, (layer->isFrozen() ? 1 : 0) | (layer->isLocked() ? 4 : 0));
    const OdCmEntityColor color = layer->color().entityColor();
    // A layer has a real colour; an index beyond 1 to 255 would not read back.
    long long index = color.colorIndex();
    // An index of 0 or 256, for example, is written as 7.
    if (index < 1 || index > 255)
        index = 7;
    // A layer that is off has a negative colour.
    sink.integer(62, layer->isOff() ? -index : index);
    // The true colour is added only for a colour given by value, packed the same way as entity
    // colours.
    if (color.isByColor())
        sink.integer(420, static_cast<long long>(color.red()) << 16 |
                              static_cast<long long>(color.green()) << 8 | color.blue());
    const OdDbObjectId linetype = layer->linetypeObjectId();
    // A missing or erased line type is written as Continuous.
    if (!linetype.isNull() && !linetype.isErased())
        sink.text(6, out.recordName(linetype));
    else
        sink.text(6, "Continuous");
    // Group 290 is written only for a layer that does not plot.
    if (!layer->isPlottable())
        sink.integer(290, 0);
    sink.integer(370, layer->lineWeight());
}

void WriteTextStyle(const OdDbObjectId& id, OdUInt64 table, EntityWriter& out)
{
    TagSink& sink = out.sink();
    OdDbTextStyleTableRecordPtr style = id.safeOpenObject();
    BeginTableRecord(out, "STYLE", out.fileHandle(style->getDbHandle().value()), table,
                     "AcDbTextStyleTableRecord");
    sink.text(2, out.recordName(id));
    sink.integer(70, 0);
    sink.real(40, style->textSize());
    sink.real(41, style->xScale());
    // The obliquing angle is converted from radians to degrees.
    out.angle(50, style->obliquingAngle());
    sink.integer(71, 0);
    // Group 42 falls back to 2.5 when the text size is zero or negative.
    sink.real(42, style->textSize() > 0.0 ? style->textSize() : 2.5);
    out.text(3, style->fileName());
    sink.text(4, "");
}

void WriteBlockRecord(const OdDbObjectId& id, OdUInt64 table, EntityWriter& out)
{
    // Takes the handle from the id without opening the record.
    BeginTableRecord(out, "BLOCK_RECORD", out.fileHandle(id.getHandle().value()), table,
                     "AcDbBlockTableRecord");
    out.sink().text(2, out.recordName(id));
}

// A table the drawing models: its records, and beside them those the file's content keeps.
void WriteModelledTable(const OdDbObjectId& tableId, const char* name,
                        void (*writeRecord)(const OdDbObjectId&, OdUInt64, EntityWriter&),
                        const FileContent& content, EntityWriter& out)
{
    const OdUInt64 table = out.fileHandle(tableId.getHandle().value());
    const std::vector<OdDbObjectId> records = LiveRecords(tableId);
    // The count covers both kinds: 3 live records and 2 kept records give 5.
    content.writeTableHead(name, table, records.size() + content.unmodelledRecordCount(name), out);
    OdDbSymbolTablePtr all = tableId.safeOpenObject();
    const auto& ids = all->recordIds();
    std::size_t index = 0, next = 0;
    for (const OdDbObjectId& id : records)
    {
        // ids also holds erased records; the scan skips over them, so index ends at the live
        // record's position in the full list.
        while (index < ids.size() && ids[index] != id)
            ++index;
        // With ids [A, erased B, C], A asks for kept records in the range 0 to 1 and C in the
        // range 1 to 3, so the slot of erased B falls before C.
        content.writeUnmodelledRecords(name, next, index + 1, table, out);
        next = index + 1;
        // The content decides whether the drawing's record is written, replaced or added to.
        content.writeObject(id.getHandle().value(), table, out, [&] { writeRecord(id, table, out); });
    }
    // The largest size_t as the end, so every kept record after the last live one is written.
    content.writeUnmodelledRecords(name, next, static_cast<std::size_t>(-1), table, out);
    EndTable(out);
}
} // namespace

void WriteTableRecord(const OdDbObjectId& id, OdUInt64 table, EntityWriter& out)
{
    const OdRxClass* type = id.objectClass();
    // Records of any other class write nothing.
    if (type == OdDbLayerTableRecord::desc())
        WriteLayer(id, table, out);
    else if (type == OdDbLinetypeTableRecord::desc())
        WriteLinetype(id, table, out);
    else if (type == OdDbTextStyleTableRecord::desc())
        WriteTextStyle(id, table, out);
    else if (type == OdDbBlockTableRecord::desc())
        WriteBlockRecord(id, table, out);
}

void WriteSymbolTables(const OdDbDatabase& database, const OdGeExtents3d& extents, FileContent& content,
                       EntityWriter& out)
{
    out.sink().text(0, "SECTION");
    out.sink().text(2, "TABLES");
    // VPORT is given the model's extents, which the viewport of a new drawing uses to frame the
    // model.
    content.writeTable("VPORT", extents, out);
    WriteModelledTable(database.getLinetypeTableId(), "LTYPE", &WriteLinetype, content, out);
    WriteModelledTable(database.getLayerTableId(), "LAYER", &WriteLayer, content, out);
    WriteModelledTable(database.getTextStyleTableId(), "STYLE", &WriteTextStyle, content, out);
    for (const char* name : {"VIEW", "UCS", "APPID", "DIMSTYLE"})
        content.writeTable(name, extents, out);
    // BLOCK_RECORD comes after DIMSTYLE, and only then the content's other tables, before the
    // section closes.
    WriteModelledTable(database.getBlockTableId(), "BLOCK_RECORD", &WriteBlockRecord, content, out);
    content.writeOtherTables(out);
    out.sink().text(0, "ENDSEC");
}
} // namespace dxf::detail
