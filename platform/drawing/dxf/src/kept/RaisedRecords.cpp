/*
 * Rewrites entity and symbol table records from files older than R2000 into R2000's layout, pair
 * by pair, into a TagSink. RaisedLayout picks the subclasses for an entity's type, and for
 * POLYLINE, VERTEX and DIMENSION it also uses the flags. RaiseEntity then writes AcDbEntity with
 * the common entity codes, then each subclass marker with the pairs that belong to it, then the
 * extended data unchanged. Both raisers drop the handle, the owner and any markers already
 * present. A VERTEX needs its POLYLINE's flags, which SequenceFlags reads, to choose its kind.
 */
#include "kept/RaisedRecords.h"

#include "tags/TagLists.h"

namespace dxf::detail
{
namespace
{
// One subclass marker of a raised entity. In RaiseEntity a pair goes to the first subclass whose
// codes hold its code, and the last subclass of a layout takes every pair still left.
struct Subclass
{
    const char* name;
    std::vector<int> codes;
};

const std::vector<Subclass>& TextSubclasses(bool definition)
{
    static const std::vector<Subclass> attdef = {
        {"AcDbText", {10, 20, 30, 39, 40, 1, 50, 41, 51, 7, 71, 72, 11, 21, 31, 210, 220, 230}},
        {"AcDbAttributeDefinition", {3, 2, 70, 73, 74, 280}}};
    static const std::vector<Subclass> attrib = {
        {"AcDbText", {10, 20, 30, 39, 40, 1, 50, 41, 51, 7, 71, 72, 11, 21, 31, 210, 220, 230}},
        {"AcDbAttribute", {2, 70, 73, 74, 280}}};
    return definition ? attdef : attrib;
}

// type is the dimension kind from the low three bits of the flags; anything outside 0..6, such as
// 7, falls back to the first layout. For example, flags 34 give 34 & 7 = 2, which is the two-line
// angular layout.
const std::vector<Subclass>& DimensionSubclasses(long long type)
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
    return byType[type >= 0 && type <= 6 ? type : 0];
}

// The value of the first code 70 after the type pair at index 0. An index at or past the end means
// there is no such pair, and the flags are then 0.
long long FlagsOf(const std::vector<Tag>& record)
{
    const std::size_t flags = FirstWithCode(record, 1, 70);
    return flags < record.size() ? IntegerOr(record[flags], 0) : 0;
}

// The R2000 subclasses of a POLYLINE by its flags, and of a VERTEX by its own and its
// POLYLINE's: 2D, 3D, polygon mesh, polyface mesh (a vertex with a position, or a face record).
const std::vector<Subclass>* SequenceLayout(std::string_view type, long long flags, long long sequenceFlags)
{
    static const std::vector<Subclass> polyline2d = {{"AcDb2dPolyline", {}}};
    static const std::vector<Subclass> polyline3d = {{"AcDb3dPolyline", {}}};
    static const std::vector<Subclass> polygonMesh = {{"AcDbPolygonMesh", {}}};
    static const std::vector<Subclass> polyfaceMesh = {{"AcDbPolyFaceMesh", {}}};
    static const std::vector<Subclass> vertex2d = {{"AcDbVertex", {}}, {"AcDb2dVertex", {}}};
    static const std::vector<Subclass> vertex3d = {{"AcDbVertex", {}}, {"AcDb3dPolylineVertex", {}}};
    static const std::vector<Subclass> meshVertex = {{"AcDbVertex", {}}, {"AcDbPolygonMeshVertex", {}}};
    static const std::vector<Subclass> polyfaceVertex = {{"AcDbVertex", {}}, {"AcDbPolyFaceMeshVertex", {}}};
    static const std::vector<Subclass> faceRecord = {{"AcDbFaceRecord", {}}};
    // Bit values of POLYLINE and VERTEX flags. 64 means a polyface on a POLYLINE and a mesh vertex
    // on a VERTEX, so two names share it. A POLYLINE is tested from polyface down, so one with
    // both 64 and 16 is a polyface mesh.
    enum
    {
        k3dPolyline = 8,
        kPolygonMesh = 16,
        k3dVertex = 32,
        kMeshVertex = 64,
        kPolyface = 64,
        kPolyfaceVertex = 128
    };
    if (type == "POLYLINE")
        return flags & kPolyface      ? &polyfaceMesh
               : flags & kPolygonMesh ? &polygonMesh
               : flags & k3dPolyline  ? &polyline3d
                                      : &polyline2d;
    // Under a polyface POLYLINE, or with 128 on the vertex itself, a vertex whose own flags have
    // 64 is a polyface vertex (such as 192), and one without 64 is a face record (such as 128).
    if (flags & kPolyfaceVertex || sequenceFlags & kPolyface)
        return flags & kMeshVertex ? &polyfaceVertex : &faceRecord;
    if (flags & kMeshVertex || sequenceFlags & kPolygonMesh)
        return &meshVertex;
    if (flags & k3dVertex || sequenceFlags & k3dPolyline)
        return &vertex3d;
    return &vertex2d;
}

// The R2000 subclasses of an entity type of older files; null for a type without them.
// sequenceFlags: for a VERTEX, the flags of its POLYLINE.
const std::vector<Subclass>* RaisedLayout(const std::vector<Tag>& record, long long sequenceFlags = 0)
{
    const std::string_view type = record.front().value;
    if (type == "POLYLINE" || type == "VERTEX")
        return SequenceLayout(type, FlagsOf(record), sequenceFlags);
    if (type == "ATTDEF" || type == "ATTRIB")
        return &TextSubclasses(type == "ATTDEF");
    if (type == "DIMENSION")
        return &DimensionSubclasses(FlagsOf(record) & 7);
    // One subclass, or the codes of the first and the rest in the last.
    static const std::vector<std::pair<std::string_view, std::vector<Subclass>>> layouts = {
        {"LINE", {{"AcDbLine", {}}}},
        {"POINT", {{"AcDbPoint", {}}}},
        {"CIRCLE", {{"AcDbCircle", {}}}},
        {"ARC", {{"AcDbCircle", {39, 10, 20, 30, 40, 210, 220, 230}}, {"AcDbArc", {}}}},
        {"SOLID", {{"AcDbTrace", {}}}},
        {"TRACE", {{"AcDbTrace", {}}}},
        {"3DFACE", {{"AcDbFace", {}}}},
        {"TEXT",
         {{"AcDbText", {39, 10, 20, 30, 40, 1, 50, 41, 51, 7, 71, 72, 11, 21, 31, 210, 220, 230}},
          {"AcDbText", {}}}},
        {"INSERT", {{"AcDbBlockReference", {}}}},
        {"SHAPE", {{"AcDbShape", {}}}},
        {"VIEWPORT", {{"AcDbViewport", {}}}},
        {"SEQEND", {}}};
    // The search is by exact type name, and an unlisted type gives null. SEQEND finds an empty
    // layout, so RaiseEntity writes for it only AcDbEntity, its entity pairs and its extended
    // data.
    for (const auto& [name, layout] : layouts)
        if (name == type)
            return &layout;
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
    // A vertex belongs to a POLYLINE, and is raised with it.
    if (record.type == "VERTEX")
        return false;
    // RaisedLayout reads the type from the first pair and the flags from pair 1 on, so the type
    // goes in front as a code 0 pair.
    std::vector<Tag> pairs{Tag{0, record.type, record.line}};
    pairs.insert(pairs.end(), record.tags.begin(), record.tags.end());
    return RaisedLayout(pairs) != nullptr;
}

long long SequenceFlags(const std::vector<Tag>& record)
{
    return !record.empty() && record.front().value == "POLYLINE" ? FlagsOf(record) : 0;
}

bool RaiseEntity(const std::vector<Tag>& record, TagSink& body, long long sequenceFlags)
{
    if (record.empty())
        return false;
    const std::vector<Subclass>* layout = RaisedLayout(record, sequenceFlags);
    if (!layout)
        return false;
    // Extended data begins at the first 1001 after the type, and those pairs go after every
    // subclass in their own order. Without a 1001 this index is at or past the end, so every pair
    // gets sorted.
    const std::size_t xdata = FirstWithCode(record, 1, 1001);
    std::vector<bool> taken(record.size(), false);
    // The handle, the owner and any existing subclass markers are never written. The saved file
    // supplies its own handle and owner, and the markers are rebuilt below.
    for (std::size_t k = 1; k < xdata; ++k)
        taken[k] = record[k].code == 5 || record[k].code == 330 || record[k].code == 100;
    body.put(100, "AcDbEntity");
    for (std::size_t k = 1; k < xdata; ++k)
        if (!taken[k] && IsEntityGroupCode(record[k].code))
        {
            PutTag(body, record[k]);
            taken[k] = true;
        }
    // Each subclass takes its pairs in file order, not in the order of its codes. For an ARC
    // holding 8, 10, 20, 30, 40, 50, 51: 8 went to AcDbEntity, 10, 20, 30 and 40 go to AcDbCircle,
    // and 50 and 51, being left over, go to the last subclass, AcDbArc.
    for (std::size_t s = 0; s < layout->size(); ++s)
    {
        const Subclass& subclass = (*layout)[s];
        body.put(100, subclass.name);
        const bool last = s + 1 == layout->size();
        for (std::size_t k = 1; k < xdata; ++k)
        {
            if (taken[k])
                continue;
            bool belongs = last;
            for (int code : subclass.codes)
                belongs = belongs || code == record[k].code;
            if (belongs)
            {
                PutTag(body, record[k]);
                taken[k] = true;
            }
        }
    }
    for (std::size_t k = xdata; k < record.size(); ++k)
        PutTag(body, record[k]);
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

int HandleCodeOf(std::string_view type)
{
    // Dimension styles carry their handle at 105: their group 5 is a block name.
    return type == "DIMSTYLE" ? 105 : 5;
}

// Writes the generic marker, then the table's own; for a type TableRecordSubclass does not know,
// AcDbSymbolTableRecord appears twice. The handle (at the code HandleCodeOf gives), the owner and
// old markers are dropped. Every other pair follows in file order, extended data included, so a
// DIMSTYLE keeps its group 5.
void RaiseTableRecord(const std::vector<Tag>& record, TagSink& body)
{
    if (record.empty())
        return;
    const std::string_view type = record.front().value;
    const int handleCode = HandleCodeOf(type);
    body.put(100, "AcDbSymbolTableRecord");
    const char* subclass = TableRecordSubclass(type);
    body.put(100, subclass ? subclass : "AcDbSymbolTableRecord");
    for (std::size_t k = 1; k < record.size(); ++k)
        if (record[k].code != handleCode && record[k].code != 330 && record[k].code != 100)
            PutTag(body, record[k]);
}
} // namespace dxf::detail
