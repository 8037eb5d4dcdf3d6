/*
 * Turns LAYER, LTYPE, STYLE and BLOCK_RECORD records of the file into records of the drawing's
 * symbol tables. ReadSymbolTableRecord picks a reader by the record's type, checks the group 2
 * name and decodes it, and that reader finds or adds the table record of that name and sets it
 * from the record's groups. A name the drawing already holds reuses its record, so the file's
 * values are set over it. An OdError raised while naming or setting is reported as a warning and
 * gives the null id.
 */
#include "read/SymbolTableReader.h"

#include "drawing/DbLayerTable.h"
#include "drawing/DbLinetypeTable.h"
#include "drawing/DbTextStyleTable.h"
#include "drawing/OdError.h"
#include "entities/Angles.h"

namespace dxf::detail
{
namespace
{
// The record of that name, opened for write; a new one added to the table when there is none.
template <class Record> OdSmartPtr<Record> RecordFor(const OdDbObjectId& tableId, const OdString& name)
{
    OdDbSymbolTablePtr table = tableId.safeOpenObject(OdDb::kForWrite);
    const OdDbObjectId existing = table->getAt(name);
    // Reusing the record means a second record of one name sets the same object again.
    if (!existing.isNull())
        return existing.safeOpenObject(OdDb::kForWrite);
    OdSmartPtr<Record> record = Record::createObject();
    record->setName(name);
    table->add(record);
    return record;
}

OdDbObjectId ReadLayer(const EntityRecord& record, ReadContext& in, const OdString& name)
{
    OdDbLayerTableRecordPtr layer = RecordFor<OdDbLayerTableRecord>(in.database().getLayerTableId(), name);
    // Bit 1 is frozen, bit 4 locked: flags 5 give a frozen, locked layer.
    const long long flags = record.integer(70, 0);
    layer->setIsFrozen((flags & 1) != 0);
    layer->setIsLocked((flags & 4) != 0);
    // Index 7 when group 62 is absent; a negative index marks the layer off and its magnitude is
    // the colour, so -3 gives an off layer of colour 3.
    long long index = record.integer(62, 7);
    layer->setIsOff(index < 0);
    if (index < 0)
        index = -index;
    // A true colour in 420 wins over the index: 0xFF8000 gives red 255, green 128, blue 0, each
    // cast keeping the low byte of its shift. An index of 0 or above 255 leaves the colour as it
    // was.
    if (const Tag* rgb = record.find(420))
    {
        const long long value = IntegerOf(*rgb);
        layer->setColor(
            OdCmColor(OdCmEntityColor(static_cast<OdUInt8>(value >> 16), static_cast<OdUInt8>(value >> 8),
                                      static_cast<OdUInt8>(value))));
    }
    else if (index >= 1 && index <= 255)
        layer->setColorIndex(static_cast<OdUInt16>(index));
    layer->setIsPlottable(record.integer(290, 1) != 0);
    const long long weight = record.integer(370, OdDb::kLnWtByLwDefault);
    // A weight outside -3 to 211 is not set, leaving the layer's weight as it was.
    if (weight >= -3 && weight <= 211)
        layer->setLineWeight(static_cast<OdDb::LineWeight>(weight));
    if (const Tag* linetype = record.find(6))
    {
        // An unknown line type gives the null id, and the layer keeps its own.
        const OdDbObjectId id = in.linetypeId(linetype->value);
        // Continuous is what a layer without a line type draws with anyway.
        if (!id.isNull() && id != in.database().getLinetypeContinuousId())
            layer->setLinetypeObjectId(id);
    }
    return layer->objectId();
}

OdDbObjectId ReadLinetype(const EntityRecord& record, ReadContext& in, const OdString& name)
{
    OdDbLinetypeTableRecordPtr linetype =
        RecordFor<OdDbLinetypeTableRecord>(in.database().getLinetypeTableId(), name);
    // Without group 3, text gives an empty string, so the comments are cleared.
    linetype->setComments(in.text(record.find(3)));
    OdGeDoubleArray dashes;
    // Every group 49 in file order is one dash length; none gives an empty pattern.
    for (const Tag& tag : record.tags)
        if (tag.code == 49)
            dashes.append(RealOf(tag));
    linetype->setDashes(dashes);
    return linetype->objectId();
}

OdDbObjectId ReadTextStyle(const EntityRecord& record, ReadContext& in, const OdString& name)
{
    // Shape files share the table with text styles but are none.
    if (record.integer(70, 0) & 1)
        return OdDbObjectId::kNull;
    OdDbTextStyleTableRecordPtr style =
        RecordFor<OdDbTextStyleTableRecord>(in.database().getTextStyleTableId(), name);
    style->setTextSize(record.real(40, 0.0));
    style->setXScale(record.real(41, 1.0));
    style->setObliquingAngle(RadiansFromFile(record.real(50, 0.0)));
    if (const Tag* file = record.find(3))
        style->setFileName(in.text(file->value));
    return style->objectId();
}

OdDbObjectId ReadBlockRecord(const EntityRecord& record, ReadContext& in, const OdString&)
{
    // Only the name is used: blockId finds the block or makes it empty until its definition comes.
    const Tag* name = record.find(2);
    return name ? in.blockId(name->value) : OdDbObjectId::kNull;
}
} // namespace

bool IsModelledTable(std::string_view name)
{
    return name == "LAYER" || name == "LTYPE" || name == "STYLE" || name == "BLOCK_RECORD";
}

OdDbObjectId ReadSymbolTableRecord(const EntityRecord& record, ReadContext& in)
{
    // Types other than the four return before the name is checked, so they are never warned about.
    OdDbObjectId (*read)(const EntityRecord&, ReadContext&, const OdString&) = nullptr;
    if (record.type == "LAYER")
        read = &ReadLayer;
    else if (record.type == "LTYPE")
        read = &ReadLinetype;
    else if (record.type == "STYLE")
        read = &ReadTextStyle;
    else if (record.type == "BLOCK_RECORD")
        read = &ReadBlockRecord;
    else
        return OdDbObjectId::kNull;
    const Tag* nameTag = record.find(2);
    const std::string_view rawName = nameTag ? nameTag->value : std::string_view();
    try
    {
        // A missing or empty name is thrown, to be reported like a name the drawing refuses.
        if (rawName.empty())
            throw OdError(eInvalidSymbolTableName, L"no name");
        // A name too long to be one is neither decoded nor opened; shown cuts it for the message.
        if (!in.mayBeName(rawName))
            throw OdError(eInvalidSymbolTableName);
        return read(record, in, in.text(rawName));
    }
    catch (const OdError& error)
    {
        // For example: layer "X" kept as read: followed by the error's description; BLOCK_RECORD
        // is called a block.
        in.warn(record.line, OdString(record.type == "LAYER"   ? L"layer"
                                      : record.type == "LTYPE" ? L"line type"
                                      : record.type == "STYLE" ? L"text style"
                                                               : L"block") +
                                 L" \"" + in.shown(rawName) + L"\" kept as read: " + error.description());
    }
    // The null id tells the caller to keep the record as the file held it.
    return OdDbObjectId::kNull;
}
} // namespace dxf::detail
