/*
 * Raises entity and symbol-table records of files older than R2000 to the R2000 layout.
 * raisedLayout picks the list of subclasses for a record's type, and CanRaise uses that same
 * choice to say whether raising is possible. WriteRaisedEntity writes the new handle and owner
 * first. It then puts the codes of AcDbEntity under that marker and hands each remaining pair to
 * the first subclass whose list holds its code. Extended data goes last, unchanged. Table records
 * get the generic marker plus the one for their table.
 */
#include "RaisedRecords.h"

#include "TagLists.h"

namespace dxf::detail
{
namespace
{
struct Subclass
{
    const char* name;
    std::vector<int> codes;
};

const std::vector<Subclass>& textSubclasses(bool definition)
{
    // AcDbText takes the same codes for both types; only the second subclass differs, and ATTDEF's
    // also takes code 3.
    static const std::vector<Subclass> attdef = {
        {"AcDbText", {10, 20, 30, 39, 40, 1, 50, 41, 51, 7, 71, 72, 11, 21, 31, 210, 220, 230}},
        {"AcDbAttributeDefinition", {3, 2, 70, 73, 74, 280}}};
    static const std::vector<Subclass> attrib = {
        {"AcDbText", {10, 20, 30, 39, 40, 1, 50, 41, 51, 7, 71, 72, 11, 21, 31, 210, 220, 230}},
        {"AcDbAttribute", {2, 70, 73, 74, 280}}};
    return definition ? attdef : attrib;
}

const std::vector<Subclass>& dimensionSubclasses(long long type)
{
    static const Subclass common{
        "AcDbDimension", {2, 3, 10, 20, 30, 11, 21, 31, 70, 1, 71, 72, 41, 42, 53, 51, 210, 220, 230}};
    static const std::vector<Subclass> byType[] = {
        {common,
         {"AcDbAlignedDimension", {12, 22, 32, 13, 23, 33, 14, 24, 34}},
         {"AcDbRotatedDimension", {50, 52}}},
        {common, {"AcDbAlignedDimension", {12, 22, 32, 13, 23, 33, 14, 24, 34, 50, 52}}},
        {common, {"AcDb2LineAngularDimension", {13, 23, 33, 14, 24, 34, 15, 25, 35, 16, 26, 36}}},
        {common, {"AcDbDiametricDimension", {15, 25, 35, 40}}},
        {common, {"AcDbRadialDimension", {15, 25, 35, 40}}},
        {common, {"AcDb3PointAngularDimension", {13, 23, 33, 14, 24, 34, 15, 25, 35}}},
        {common, {"AcDbOrdinateDimension", {13, 23, 33, 14, 24, 34}}},
    };
    // The type comes from the low three bits of flag 70, so it runs from 0 to 7. Index 7 has no
    // entry and falls back to 0. For example, flags 33 give 33 & 7 = 1, the aligned layout.
    return byType[type >= 0 && type <= 6 ? type : 0];
}

// The R2000 subclasses of an entity type of older files that the drawing does not model; null
// for a type without them.
const std::vector<Subclass>* raisedLayout(const std::vector<Tag>& record)
{
    // The record must not be empty; WriteRaisedEntity checks this, and CanRaise always puts the
    // type first.
    const std::string_view type = record.front().value;
    if (type == "ATTDEF" || type == "ATTRIB")
        return &textSubclasses(type == "ATTDEF");
    if (type == "DIMENSION")
    {
        const std::size_t flags = firstWithCode(record, 1, 70);
        long long value = 0;
        // A DIMENSION without group 70 counts as type 0.
        if (flags < record.size())
            value = IntegerOr(record[flags], 0);
        return &dimensionSubclasses(value & 7);
    }
    static const std::vector<Subclass> trace = {
        {"AcDbTrace", {10, 20, 30, 11, 21, 31, 12, 22, 32, 13, 23, 33, 39, 210, 220, 230}}};
    static const std::vector<Subclass> shape = {
        {"AcDbShape", {39, 10, 20, 30, 40, 2, 50, 41, 51, 210, 220, 230}}};
    static const std::vector<Subclass> viewport = {{"AcDbViewport", {10, 20, 30, 40, 41, 68, 69}}};
    static const std::vector<Subclass> none;
    if (type == "TRACE")
        return &trace;
    if (type == "SHAPE")
        return &shape;
    if (type == "VIEWPORT")
        return &viewport;
    // SEQEND has no subclass of its own, only AcDbEntity.
    if (type == "SEQEND")
        return &none;
    // Null for every type not named above, which makes CanRaise and WriteRaisedEntity refuse it.
    return nullptr;
}
} // namespace

// Group codes that every entity has in AcDbEntity (layer, line type, colour, paper space, line
// type scale, visibility, line weight, true colour, transparency, material, plot style, ...).
bool IsEntityGroupCode(int code)
{
    switch (code)
    {
    case 6:
    case 8:
    case 48:
    case 60:
    case 62:
    case 67:
    case 284:
    case 347:
    case 348:
    case 370:
    case 390:
    case 420:
    case 430:
    case 440:
        return true;
    default:
        return false;
    }
}

bool CanRaise(const EntityRecord& record)
{
    // The type is put in front as a code-0 pair, so raisedLayout sees the same shape of record as
    // WriteRaisedEntity gets.
    std::vector<Tag> pairs{Tag{0, record.type, record.line}};
    pairs.insert(pairs.end(), record.tags.begin(), record.tags.end());
    return raisedLayout(pairs) != nullptr;
}

bool WriteRaisedEntity(const std::vector<Tag>& record, OdUInt64 handle, OdUInt64 owner, TagSink& sink)
{
    if (record.empty())
        return false;
    const std::vector<Subclass>* layout = raisedLayout(record);
    if (!layout)
        return false;
    // Pairs from the first 1001 on are extended data; the subclass loops stop before them, and
    // they are written at the end unchanged.
    const std::size_t xdata = firstWithCode(record, 1, 1001);
    std::vector<bool> taken(record.size(), false);
    // The old handle, owner and any markers are marked as taken in advance, so they are dropped
    // rather than repeated after the new ones.
    for (std::size_t k = 1; k < xdata; ++k)
        taken[k] = record[k].code == 5 || record[k].code == 330 || record[k].code == 100;
    sink.put(0, record.front().value);
    sink.handle(5, handle);
    sink.handle(330, owner);
    sink.put(100, "AcDbEntity");
    // Codes of AcDbEntity are taken first, wherever they stand in the record, so that a later
    // subclass cannot claim them.
    for (std::size_t k = 1; k < xdata; ++k)
        if (!taken[k] && IsEntityGroupCode(record[k].code))
        {
            put(sink, record[k]);
            taken[k] = true;
        }
    for (std::size_t s = 0; s < layout->size(); ++s)
    {
        const Subclass& subclass = (*layout)[s];
        sink.put(100, subclass.name);
        const bool last = s + 1 == layout->size();
        for (std::size_t k = 1; k < xdata; ++k)
        {
            if (taken[k])
                continue;
            // The last subclass takes every pair still left. With an empty layout, as for SEQEND,
            // pairs before extended data that are not AcDbEntity codes are not written at all.
            bool belongs = last;
            for (int code : subclass.codes)
                belongs = belongs || code == record[k].code;
            if (belongs)
            {
                put(sink, record[k]);
                taken[k] = true;
            }
        }
    }
    for (std::size_t k = xdata; k < record.size(); ++k)
        put(sink, record[k]);
    return true;
}

const char* TableRecordSubclass(std::string_view type)
{
    if (type == "VPORT")
        return "AcDbViewportTableRecord";
    if (type == "LTYPE")
        return "AcDbLinetypeTableRecord";
    if (type == "LAYER")
        return "AcDbLayerTableRecord";
    if (type == "STYLE")
        return "AcDbTextStyleTableRecord";
    if (type == "VIEW")
        return "AcDbViewTableRecord";
    if (type == "UCS")
        return "AcDbUCSTableRecord";
    if (type == "APPID")
        return "AcDbRegAppTableRecord";
    if (type == "DIMSTYLE")
        return "AcDbDimStyleTableRecord";
    if (type == "BLOCK_RECORD")
        return "AcDbBlockTableRecord";
    return nullptr;
}

void WriteRaisedTableRecord(const std::vector<Tag>& record, OdUInt64 handle, OdUInt64 owner, TagSink& sink)
{
    if (record.empty())
        return;
    const std::string_view type = record.front().value;
    // Dimension styles carry their handle at 105: their group 5 is a block name.
    const int handleCode = type == "DIMSTYLE" ? 105 : 5;
    sink.put(0, type);
    sink.handle(handleCode, handle);
    sink.handle(330, owner);
    sink.put(100, "AcDbSymbolTableRecord");
    const char* subclass = TableRecordSubclass(type);
    // A type without its own subclass gets the generic marker a second time.
    sink.put(100, subclass ? subclass : "AcDbSymbolTableRecord");
    // The file's own handle, owner and markers are left out, because the new ones have already
    // been written.
    for (std::size_t k = 1; k < record.size(); ++k)
        if (record[k].code != handleCode && record[k].code != 330 && record[k].code != 100)
            put(sink, record[k]);
}
} // namespace dxf::detail
