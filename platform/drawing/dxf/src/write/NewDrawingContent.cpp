/*
 * Supplies the minimal file content of a new drawing. allocateHandles has to run before any
 * writing: it takes handles from the writer's counter for the objects and for each unmodelled
 * table and its single record, and writeTable and writeObjects later write those records under the
 * same handles. Drawing handles are used as file handles unchanged. BLOCK and ENDBLK records take
 * fresh handles only at the moment they are written.
 */
#include "write/NewDrawingContent.h"

#include <string_view>

#include "write/BlockEnds.h"
#include "write/DrawingExtents.h"
#include "write/HeaderVariables.h"
#include "write/TableFrames.h"

namespace dxf::detail
{
namespace
{
// The width / height of the viewport the drawing opens in.
constexpr double kViewportAspectRatio = 1.34;

// The tables the drawing does not model, in the order the writer asks for them.
constexpr const char* kUnmodelledTables[] = {"VPORT", "VIEW", "UCS", "APPID", "DIMSTYLE"};
} // namespace

void NewDrawingContent::allocateObjects(EntityWriter& out)
{
    // The order is fixed. With the next free handle at 100, the four objects take 100 to 103, and
    // allocateTable in kUnmodelledTables order then gives VPORT 104 and 105, VIEW 106, UCS 107,
    // APPID 108 and 109, and DIMSTYLE 110 and 111, which leaves 112 free.
    m_rootDictionary = out.newHandle();
    m_groupDictionary = out.newHandle();
    m_mlineStyleDictionary = out.newHandle();
    m_mlineStyle = out.newHandle();
    // Tells the writer the style's handle before entities are written, so a multiline can name it
    // long before OBJECTS holds the style.
    out.setMlineStyleHandle(m_mlineStyle);
}

void NewDrawingContent::allocateTable(const char* name, EntityWriter& out)
{
    const std::string_view table(name);
    // Only VPORT, APPID and DIMSTYLE take a record handle; VIEW and UCS take just a table handle
    // because they are written empty.
    if (table == "VPORT")
    {
        m_viewportTable = out.newHandle();
        m_activeViewport = out.newHandle();
    }
    else if (table == "VIEW")
        m_viewTable = out.newHandle();
    else if (table == "UCS")
        m_ucsTable = out.newHandle();
    else if (table == "APPID")
    {
        m_appIdTable = out.newHandle();
        m_acadAppId = out.newHandle();
    }
    else if (table == "DIMSTYLE")
    {
        m_dimStyleTable = out.newHandle();
        m_standardDimStyle = out.newHandle();
    }
}

void NewDrawingContent::allocateHandles(EntityWriter& out)
{
    allocateObjects(out);
    for (const char* table : kUnmodelledTables)
        allocateTable(table, out);
}

std::string NewDrawingContent::version() const
{
    // The $ACADVER value that every new drawing's file carries.
    return "AC1015";
}

std::string NewDrawingContent::codePage() const
{
    return kFileCodePage;
}

void NewDrawingContent::writeHeaderVariables(const OdDbDatabase& database, EntityWriter& out) const
{
    WriteHeaderVariables(database, out);
}

void NewDrawingContent::writeTable(const char* name, const OdGeExtents3d& extents, EntityWriter& out)
{
    TagSink& sink = out.sink();
    const std::string_view table(name);
    if (table == "VPORT")
    {
        // The active viewport looks down z at the middle of the model, from far enough to show it
        // whole.
        const ViewOfExtents view = ViewShowing(extents, kViewportAspectRatio);
        // The count 1 matches the single record written below.
        BeginTable(out, "VPORT", m_viewportTable, 1);
        BeginTableRecord(out, "VPORT", m_activeViewport, m_viewportTable, "AcDbViewportTableRecord");
        sink.text(2, "*ACTIVE");
        sink.integer(70, 0);
        sink.point2d(10, 0.0, 0.0);
        sink.point2d(11, 1.0, 1.0);
        // Of the viewport's values only the centre (12) and the height (40) come from the extents;
        // all the others are constants.
        sink.point2d(12, view.centre.x, view.centre.y);
        sink.point2d(13, 0.0, 0.0);
        sink.point2d(14, 10.0, 10.0);
        sink.point2d(15, 10.0, 10.0);
        sink.point(16, 0.0, 0.0, 1.0);
        sink.point(17, 0.0, 0.0, 0.0);
        sink.real(40, view.height);
        // The same ratio ViewShowing was given, so the stored height and this width ratio describe
        // the view that was computed.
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
    }
    else if (table == "APPID")
    {
        BeginTable(out, "APPID", m_appIdTable, 1);
        // The table's handle is passed as the owner of its record.
        BeginTableRecord(out, "APPID", m_acadAppId, m_appIdTable, "AcDbRegAppTableRecord");
        sink.text(2, "ACAD");
        sink.integer(70, 0);
    }
    else if (table == "DIMSTYLE")
    {
        BeginTable(out, "DIMSTYLE", m_dimStyleTable, 1);
        BeginTableRecord(out, "DIMSTYLE", m_standardDimStyle, m_dimStyleTable, "AcDbDimStyleTableRecord",
                         105);
        sink.text(2, "Standard");
        sink.integer(70, 0);
    }
    else
        BeginTable(out, name, table == "VIEW" ? m_viewTable : m_ucsTable, 0);
    // Closes whichever table the branch above opened.
    EndTable(out);
}

void NewDrawingContent::writeTableHead(const char* name, OdUInt64 handle, std::size_t count,
                                       EntityWriter& out) const
{
    BeginTable(out, name, handle, count);
}

void NewDrawingContent::writeBlockBegin(const OdDbBlockTableRecord& block, bool layout, bool paperSpace,
                                        EntityWriter& out) const
{
    // A fresh handle is taken for each BLOCK record at writing time, after all the handles
    // allocated up front.
    WriteBlockBegin(block, out.newHandle(), 0, layout, paperSpace, out);
}

void NewDrawingContent::writeBlockEnd(const OdDbBlockTableRecord&, bool paperSpace, EntityWriter& out) const
{
    // ENDBLK takes a fresh handle in the same way.
    WriteBlockEnd(out.newHandle(), paperSpace, out);
}

void NewDrawingContent::beginDictionary(OdUInt64 handle, OdUInt64 owner, EntityWriter& out) const
{
    TagSink& sink = out.sink();
    sink.text(0, "DICTIONARY");
    sink.handle(5, handle);
    sink.handle(330, owner);
    out.subclass("AcDbDictionary");
    sink.integer(281, 1);
}

void NewDrawingContent::writeObjects(EntityWriter& out) const
{
    TagSink& sink = out.sink();
    // The root dictionary is written with owner 0.
    beginDictionary(m_rootDictionary, 0, out);
    // An entry's tags follow the opening tags of its dictionary, so each dictionary's entries have
    // to be written before the next dictionary begins.
    sink.text(3, "ACAD_GROUP");
    sink.handle(350, m_groupDictionary);
    sink.text(3, "ACAD_MLINESTYLE");
    sink.handle(350, m_mlineStyleDictionary);
    // The group dictionary is written with no entries.
    beginDictionary(m_groupDictionary, m_rootDictionary, out);
    beginDictionary(m_mlineStyleDictionary, m_rootDictionary, out);
    sink.text(3, "Standard");
    sink.handle(350, m_mlineStyle);

    // One line on the vertices, as the drawing's multilines are drawn.
    sink.text(0, "MLINESTYLE");
    sink.handle(5, m_mlineStyle);
    sink.handle(330, m_mlineStyleDictionary);
    out.subclass("AcDbMlineStyle");
    sink.text(2, "Standard");
    sink.integer(70, 0);
    sink.text(3, "");
    sink.integer(62, 256);
    sink.real(51, 90.0);
    sink.real(52, 90.0);
    // The element count comes before the elements, so the one element's offset, colour and line
    // type below have to follow in this order.
    sink.integer(71, 1);
    sink.real(49, 0.0);
    sink.integer(62, 256);
    sink.text(6, "BYLAYER");
}
} // namespace dxf::detail
