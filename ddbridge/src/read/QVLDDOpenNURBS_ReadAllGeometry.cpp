// All geometry of a selection set at once, sorted by the entity's exact class into eight
// arrays. No attributes are read. Host errors of the walk itself pass to the caller.
#include "DrawingSdk.h"
#include "QVLDDOpenNURBS.h"
#include "QVLDDOpenNURBS_ReadSupport.h"

using namespace ddbridge_read;

namespace
{
// The working records, reused for every entity of the walk, and the outputs they go to.
struct Geometry
{
    // References to the caller's eight arrays: each successful conversion appends straight into
    // them.
    ON_3dPointArray& points;
    ON_ClassArray<ON_Line>& lines;
    ON_ClassArray<ON_Polyline>& polylines;
    ON_ClassArray<ON_Circle>& circles;
    ON_ClassArray<ON_Arc>& arcs;
    ON_ClassArray<ON_NurbsCurve>& curves;
    ON_ClassArray<ON_Mesh>& meshes;
    ON_ClassArray<ON_TextEntity2>& texts;

    // One working record per kind, shared by every entity. Append copies the record into its
    // output, so the next entity can overwrite it.
    ON_3dPoint point;
    ON_Line line;
    ON_Polyline polyline;
    ON_Circle circle;
    ON_Arc arc;
    ON_NurbsCurve curve;
    ON_Mesh mesh;
    ON_TextEntity2 text;
    // Collects the several segments one multiline or hatch gives, before they join the lines
    // output.
    ON_ClassArray<ON_Line> pieces;
};

// Converts with the converter of the entity's class as the row's own class and appends on
// success. The rows are tested in this order; the first whose name matches decides.
void Sort(const OdSmartPtr<OdDbEntity>& entity, Geometry& g)
{
    using Q = QVLDDOpenNURBS;
    // A converter that returns 0 adds nothing; the entity is dropped without ending the walk, and
    // no leftover record from an earlier entity is appended.
    auto add = [](int converted, auto& output, const auto& record)
    {
        if (converted)
            output.Append(record);
    };
    // All collected segments are appended to the lines array in one call, so multiline and hatch
    // pieces sit among plain lines with nothing to tell them apart.
    auto addPieces = [&g](int converted)
    {
        if (converted)
            g.lines.Append(g.pieces.Count(), g.pieces.Array());
    };

    // Every converter gets null attributes. A class not named below, such as a 3D solid, falls
    // through every test and is skipped.
    if (IsClass(entity, L"AcDbPoint"))
        add(Q::OdDbPoint_To_ON_3dPoint(entity, g.point, nullptr), g.points, g.point);
    else if (IsClass(entity, L"AcDbLine"))
        add(Q::OdDbLine_To_ON_Line(entity, g.line, nullptr), g.lines, g.line);
    else if (IsClass(entity, L"AcDbRay"))
        add(Q::OdDbRay_To_ON_Line(entity, g.line, nullptr), g.lines, g.line);
    else if (IsClass(entity, L"AcDbXline"))
        add(Q::OdDbXline_To_ON_Line(entity, g.line, nullptr), g.lines, g.line);
    else if (IsClass(entity, L"AcDbMline"))
        addPieces(Q::OdDbMline_To_ON_Line(entity, g.pieces, nullptr));
    else if (IsClass(entity, L"AcDbCircle"))
        add(Q::OdDbCircle_To_ON_Circle(entity, g.circle, nullptr), g.circles, g.circle);
    else if (IsClass(entity, L"AcDbArc"))
        add(Q::OdDbArc_To_ON_Arc(entity, g.arc, nullptr), g.arcs, g.arc);
    else if (IsClass(entity, L"AcDbEllipse"))
        add(Q::OdDbEllipse_To_ON_NurbsCurve(entity, g.curve, nullptr), g.curves, g.curve);
    else if (IsClass(entity, L"AcDbPolyline"))
        add(Q::OdDbPolyline_To_ON_Polyline(entity, g.polyline, nullptr), g.polylines, g.polyline);
    else if (IsClass(entity, L"AcDb2dPolyline"))
        add(Q::OdDb2dPolyline_To_ON_Polyline(entity, g.polyline, nullptr), g.polylines, g.polyline);
    else if (IsClass(entity, L"AcDb3dPolyline"))
        add(Q::OdDb3dPolyline_To_ON_Polyline(entity, g.polyline, nullptr), g.polylines, g.polyline);
    else if (IsClass(entity, L"AcDbSpline"))
        add(Q::OdDbSpline_To_ON_NurbsCurve(entity, g.curve, nullptr), g.curves, g.curve);
    else if (IsClass(entity, L"AcDbFace"))
        add(Q::OdDbFace_To_ON_Mesh(entity, g.mesh, nullptr), g.meshes, g.mesh);
    else if (IsClass(entity, L"AcDbPolyFaceMesh"))
        add(Q::OdDbPolyFaceMesh_To_ON_Mesh(entity, g.mesh, nullptr), g.meshes, g.mesh);
    else if (IsClass(entity, L"AcDbPolygonMesh"))
        add(Q::OdDbPolygonMesh_To_ON_Mesh(entity, g.mesh, nullptr), g.meshes, g.mesh);
    else if (IsClass(entity, L"AcDbSolid"))
        add(Q::OdDbSolid_To_ON_Mesh(entity, g.mesh, nullptr), g.meshes, g.mesh);
    else if (IsClass(entity, L"AcDbHatch"))
        addPieces(Q::OdDbHatch_To_ON_Line(entity, g.pieces, nullptr));
    else if (IsClass(entity, L"AcDbText"))
        add(Q::OdDbText_To_ON_TextEntity2(entity, g.text, nullptr), g.texts, g.text);
}
} // namespace

int QVLDDOpenNURBS::GetGeometryFromSelectionSet(
    OdSmartPtr<OdDbSelectionSet> set, ON_3dPointArray& points, ON_ClassArray<ON_Line>& lines,
    ON_ClassArray<ON_Polyline>& polylines, ON_ClassArray<ON_Circle>& circles, ON_ClassArray<ON_Arc>& arcs,
    ON_ClassArray<ON_NurbsCurve>& curves, ON_ClassArray<ON_Mesh>& meshes,
    ON_ClassArray<ON_TextEntity2>& texts, int clearFirst)
{
    // Only exactly 1 clears the outputs. Any other value, 0 or 2 alike, appends the new geometry
    // after what the arrays already hold.
    if (clearFirst == 1)
    {
        points.Destroy();
        lines.Destroy();
        polylines.Destroy();
        circles.Destroy();
        arcs.Destroy();
        curves.Destroy();
        meshes.Destroy();
        texts.Destroy();
    }
    // The eight references bind to the outputs, and the nine working records start
    // value-initialised.
    Geometry g{points, lines, polylines, circles, arcs, curves, meshes, texts, {},
               {},     {},    {},        {},      {},   {},     {},     {}};
    for (OdDbSelectionSetIteratorPtr it = set->newIterator(); !it->done(); it->next())
    {
        // A member that is no entity casts to null and is skipped; an open that fails is not
        // caught here.
        OdSmartPtr<OdDbEntity> entity = OdDbEntity::cast(it->objectId().safeOpenObject(OdDb::kForRead));
        if (!entity.isNull())
            Sort(entity, g);
    }
    // Returns 1 even for an empty set or one where every conversion failed, so a caller must check
    // the arrays to know whether anything was read.
    return 1;
}
