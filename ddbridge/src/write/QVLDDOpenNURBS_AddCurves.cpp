// Adding openNURBS points and curves to model space, one entity each.
#include "DrawingSdk.h"
#include "NewEntityAppender.h"
#include "QVLDDOpenNURBS.h"

namespace
{
// The tolerance of the straight and circular tests of NURBS curves (openNURBS's zero tolerance).
constexpr double kCurveShapeTolerance = 1e-12;
} // namespace

// The filler cannot fail, so a 0 comes only from the append or from an error caught by the guard
// in AppendNewEntity.
int QVLDDOpenNURBS::AddPoint(OdSmartPtr<OdDbDatabase> db, const ON_3dPoint& point, const CString* layer,
                             const OdCmColor* colour, OdDbObjectId* id)
{
    return ddbridge::AppendNewEntity<OdDbPoint>(
        db,
        [&](const OdDbPointPtr& entity)
        {
            entity->setPosition(GetOdGePoint3d(point));
            return 1;
        },
        layer, colour, id);
}

int QVLDDOpenNURBS::AddLine(OdSmartPtr<OdDbDatabase> db, const ON_Line& line, const CString* layer,
                            const OdCmColor* colour, OdDbObjectId* id)
{
    return ddbridge::AppendNewEntity<OdDbLine>(
        db, [&](const OdDbLinePtr& entity) { return ON_Line_To_OdDbLine(line, entity); }, layer, colour, id);
}

int QVLDDOpenNURBS::AddCircle(OdSmartPtr<OdDbDatabase> db, const ON_Circle& circle, const CString* layer,
                              const OdCmColor* colour, OdDbObjectId* id)
{
    return ddbridge::AppendNewEntity<OdDbCircle>(
        db, [&](const OdDbCirclePtr& entity) { return ON_Circle_To_OdDbCircle(circle, entity); }, layer,
        colour, id);
}

int QVLDDOpenNURBS::AddArc(OdSmartPtr<OdDbDatabase> db, const ON_Arc& arc, const CString* layer,
                           const OdCmColor* colour, OdDbObjectId* id)
{
    return ddbridge::AppendNewEntity<OdDbArc>(
        db, [&](const OdDbArcPtr& entity) { return ON_Arc_To_OdDbArc(arc, entity); }, layer, colour, id);
}

int QVLDDOpenNURBS::AddPolyline(OdSmartPtr<OdDbDatabase> db, const ON_Polyline& polyline,
                                const CString* layer, const OdCmColor* colour, OdDbObjectId* id)
{
    return ddbridge::AppendNewEntity<OdDb3dPolyline>(
        db, [&](const OdDb3dPolylinePtr& entity) { return ON_Polyline_To_OdDb3dPolyline(polyline, entity); },
        layer, colour, id);
}

// Shapes that a line, circle or arc entity can hold are added as those entities, and only other
// curves become splines; the id written is that of whichever entity was added.
int QVLDDOpenNURBS::AddNurbsCurve(OdSmartPtr<OdDbDatabase> db, const ON_NurbsCurve& curve,
                                  const CString* layer, const OdCmColor* colour, OdDbObjectId* id)
{
    // A curve that is straight within the tolerance keeps only its start and end points, e.g. a
    // degree-3 curve from (0,0,0) to (4,0,0) becomes one line of length 4.
    if (curve.IsLinear(kCurveShapeTolerance))
        return AddLine(db, ON_Line(curve.PointAtStart(), curve.PointAtEnd()), layer, colour, id);
    ON_Arc arc;
    // IsArc fills arc with the matching arc, which both branches below pass on.
    if (curve.IsArc(nullptr, &arc, kCurveShapeTolerance))
    {
        // An arc of a full turn becomes a circle entity, which has no start or end angle.
        if (arc.IsCircle())
            return AddCircle(db, arc, layer, colour, id);
        return AddArc(db, arc, layer, colour, id);
    }
    // Reached only by curves that are neither straight nor circular within the tolerance, e.g. a
    // parabola.
    return ddbridge::AppendNewEntity<OdDbSpline>(
        db, [&](const OdDbSplinePtr& entity) { return ON_NurbsCurve_To_OdDbSpline(curve, entity); }, layer,
        colour, id);
}
