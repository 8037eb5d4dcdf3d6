#include "SymbolTableWriter.h"

#include "Angles.h"
#include "DrawingExtents.h"
#include "drawing/DbBlockTable.h"
#include "drawing/DbLayerTable.h"
#include "drawing/DbLinetypeTable.h"
#include "drawing/DbTextStyleTable.h"

namespace dxf::detail
{
namespace
{
void beginTable(EntityWriter& out, const char* name, OdUInt64 handle, std::size_t count)
{
    TagSink& sink = out.sink();
    sink.text(0, "TABLE");
    sink.text(2, name);
    sink.handle(5, handle);
    sink.handle(330, 0);
    out.subclass("AcDbSymbolTable");
    sink.integer(70, static_cast<long long>(count));
}

void endTable(EntityWriter& out)
{
    out.sink().text(0, "ENDTAB");
}

void beginRecord(EntityWriter& out, const char* type, OdUInt64 handle, OdUInt64 table, const char* subclass,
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
std::vector<OdDbObjectId> liveRecords(const OdDbObjectId& tableId)
{
    std::vector<OdDbObjectId> records;
    OdDbSymbolTablePtr table = tableId.safeOpenObject();
    for (const OdDbObjectId& id : table->recordIds())
        if (!id.isErased())
            records.push_back(id);
    return records;
}

// The width / height of the viewport the drawing opens in.
constexpr double kViewportAspectRatio = 1.34;

// The active viewport looks down z at the middle of the model, from far enough to show it whole.
void writeViewports(const TableHandles& h, const OdGeExtents3d& extents, EntityWriter& out)
{
    TagSink& sink = out.sink();
    const ViewOfExtents view = ViewShowing(extents, kViewportAspectRatio);
    beginTable(out, "VPORT", h.viewportTable, 1);
    beginRecord(out, "VPORT", h.activeViewport, h.viewportTable, "AcDbViewportTableRecord");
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
    endTable(out);
}

void writeLinetypes(const OdDbDatabase& database, EntityWriter& out)
{
    TagSink& sink = out.sink();
    const OdDbObjectId tableId = database.getLinetypeTableId();
    const OdUInt64 table = tableId.getHandle().value();
    const std::vector<OdDbObjectId> records = liveRecords(tableId);
    beginTable(out, "LTYPE", table, records.size());
    for (const OdDbObjectId& id : records)
    {
        OdDbLinetypeTableRecordPtr linetype = id.safeOpenObject();
        beginRecord(out, "LTYPE", linetype->getDbHandle().value(), table, "AcDbLinetypeTableRecord");
        sink.text(2, out.recordName(id));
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
    endTable(out);
}

void writeLayers(const OdDbDatabase& database, EntityWriter& out)
{
    TagSink& sink = out.sink();
    const OdDbObjectId tableId = database.getLayerTableId();
    const OdUInt64 table = tableId.getHandle().value();
    const std::vector<OdDbObjectId> records = liveRecords(tableId);
    beginTable(out, "LAYER", table, records.size());
    for (const OdDbObjectId& id : records)
    {
        OdDbLayerTableRecordPtr layer = id.safeOpenObject();
        beginRecord(out, "LAYER", layer->getDbHandle().value(), table, "AcDbLayerTableRecord");
        sink.text(2, out.recordName(id));
        sink.integer(70, (layer->isFrozen() ? 1 : 0) | (layer->isLocked() ? 4 : 0));
        const OdCmEntityColor color = layer->color().entityColor();
        // A layer has a real colour; an index beyond 1 to 255 would not read back.
        long long index = color.colorIndex();
        if (index < 1 || index > 255)
            index = 7;
        // A layer that is off has a negative colour.
        sink.integer(62, layer->isOff() ? -index : index);
        if (color.isByColor())
            sink.integer(420, static_cast<long long>(color.red()) << 16 |
                                  static_cast<long long>(color.green()) << 8 | color.blue());
        const OdDbObjectId linetype = layer->linetypeObjectId();
        if (!linetype.isNull() && !linetype.isErased())
            sink.text(6, out.recordName(linetype));
        else
            sink.text(6, "Continuous");
        if (!layer->isPlottable())
            sink.integer(290, 0);
        sink.integer(370, layer->lineWeight());
    }
    endTable(out);
}

void writeTextStyles(const OdDbDatabase& database, EntityWriter& out)
{
    TagSink& sink = out.sink();
    const OdDbObjectId tableId = database.getTextStyleTableId();
    const OdUInt64 table = tableId.getHandle().value();
    const std::vector<OdDbObjectId> records = liveRecords(tableId);
    beginTable(out, "STYLE", table, records.size());
    for (const OdDbObjectId& id : records)
    {
        OdDbTextStyleTableRecordPtr style = id.safeOpenObject();
        beginRecord(out, "STYLE", style->getDbHandle().value(), table, "AcDbTextStyleTableRecord");
        sink.text(2, out.recordName(id));
        sink.integer(70, 0);
        sink.real(40, style->textSize());
        sink.real(41, style->xScale());
        out.angle(50, style->obliquingAngle());
        sink.integer(71, 0);
        sink.real(42, style->textSize() > 0.0 ? style->textSize() : 2.5);
        out.text(3, style->fileName());
        sink.text(4, "");
    }
    endTable(out);
}

void writeEmptyTable(EntityWriter& out, const char* name, OdUInt64 handle)
{
    beginTable(out, name, handle, 0);
    endTable(out);
}

void writeAppIds(const TableHandles& h, EntityWriter& out)
{
    beginTable(out, "APPID", h.appIdTable, 1);
    beginRecord(out, "APPID", h.acadAppId, h.appIdTable, "AcDbRegAppTableRecord");
    out.sink().text(2, "ACAD");
    out.sink().integer(70, 0);
    endTable(out);
}

void writeDimStyles(const TableHandles& h, EntityWriter& out)
{
    beginTable(out, "DIMSTYLE", h.dimStyleTable, 1);
    out.subclass("AcDbDimStyleTable");
    // Dimension styles carry their handle at group 105.
    beginRecord(out, "DIMSTYLE", h.standardDimStyle, h.dimStyleTable, "AcDbDimStyleTableRecord", 105);
    out.sink().text(2, "Standard");
    out.sink().integer(70, 0);
    endTable(out);
}

void writeBlockRecords(const OdDbDatabase& database, const std::vector<OdDbObjectId>& blocks,
                       EntityWriter& out)
{
    TagSink& sink = out.sink();
    const OdUInt64 table = database.getBlockTableId().getHandle().value();
    beginTable(out, "BLOCK_RECORD", table, blocks.size());
    for (const OdDbObjectId& id : blocks)
    {
        beginRecord(out, "BLOCK_RECORD", id.getHandle().value(), table, "AcDbBlockTableRecord");
        sink.text(2, out.recordName(id));
    }
    endTable(out);
}
} // namespace

void AllocateTableHandles(TableHandles& h, EntityWriter& out)
{
    h.viewportTable = out.newHandle();
    h.activeViewport = out.newHandle();
    h.viewTable = out.newHandle();
    h.ucsTable = out.newHandle();
    h.appIdTable = out.newHandle();
    h.acadAppId = out.newHandle();
    h.dimStyleTable = out.newHandle();
    h.standardDimStyle = out.newHandle();
}

void WriteSymbolTables(const OdDbDatabase& database, const std::vector<OdDbObjectId>& blocks,
                       const TableHandles& handles, const OdGeExtents3d& extents, EntityWriter& out)
{
    out.sink().text(0, "SECTION");
    out.sink().text(2, "TABLES");
    writeViewports(handles, extents, out);
    writeLinetypes(database, out);
    writeLayers(database, out);
    writeTextStyles(database, out);
    writeEmptyTable(out, "VIEW", handles.viewTable);
    writeEmptyTable(out, "UCS", handles.ucsTable);
    writeAppIds(handles, out);
    writeDimStyles(handles, out);
    writeBlockRecords(database, blocks, out);
    out.sink().text(0, "ENDSEC");
}
} // namespace dxf::detail
