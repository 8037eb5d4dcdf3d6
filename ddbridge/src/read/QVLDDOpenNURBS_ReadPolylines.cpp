// Lightweight, 2D and 3D polylines as openNURBS polylines: one point per vertex, straight
// segments between them (bulges and curve fitting are not carried over).
#include "DrawingSdk.h"
#include "QVLDDOpenNURBS.h"
#include "QVLDDOpenNURBS_ReadSupport.h"

using namespace ddbridge_read;

namespace
{
// Closes the point list as the polyline says and makes it the output curve.
void SetPolylineCurve(const OdDbCurve* polyline, ON_3dPointArray& points, ON_PolylineCurve& curve)
{
    if (polyline->isClosed() && points.Count() > 0)
    {
        const ON_3dPoint first = points[0];
        points.Append(first);
    }
    curve = ON_PolylineCurve(points);
}

// Opens every vertex the iterator yields (erased ones passed over) as VertexClass, which
// raises the wrong-class error for a sub-entity of another kind, and hands it to take. The
// iterator opens the vertices of a polyline outside a database as well.
template <class VertexClass, class Take> void ForEachVertex(OdDbObjectIteratorPtr iterator, Take&& take)
{
    for (; !iterator->done(); iterator->step())
    {
        OdSmartPtr<VertexClass> vertex = iterator->entity(OdDb::kForRead);
        take(*vertex);
    }
}
} // namespace

int QVLDDOpenNURBS::OdDbPolyline_To_ON_PolylineCurve(OdSmartPtr<OdDbPolyline> entity, ON_PolylineCurve& curve,
                                                     ON_3dmObjectAttributes* attributes)
{
    return ddbridge::GuardedOpenNURBS(
        [&]
        {
            ON_3dPointArray points;
            for (unsigned int i = 0; i < entity->numVerts(); ++i)
            {
                OdGePoint3d point;
                entity->getPointAt(i, point); // world coordinates
                points.Append(GetON_3dPoint(point));
            }
            SetPolylineCurve(entity, points, curve);
            FillAttributes(entity, attributes);
            return 1;
        });
}

int QVLDDOpenNURBS::OdDb2dPolyline_To_ON_PolylineCurve(OdSmartPtr<OdDb2dPolyline> entity,
                                                       ON_PolylineCurve& curve,
                                                       ON_3dmObjectAttributes* attributes)
{
    return ddbridge::GuardedOpenNURBS(
        [&]
        {
            // Vertices lie in the polyline's own coordinate system at its elevation; the plane that
            // the normal defines (its x axis by the drawing's arbitrary axis rule) takes them to
            // world coordinates. For the normal (0, 0, 1) that is (x, y, elevation) unchanged.
            const double elevation = entity->elevation();
            const ON_Plane ocs(ON_3dPoint(0.0, 0.0, 0.0), GetON_3dVector(entity->normal()));
            ON_3dPointArray points;
            ForEachVertex<OdDb2dVertex>(entity->vertexIterator(),
                                        [&](const OdDb2dVertex& vertex)
                                        {
                                            const OdGePoint3d position = vertex.position();
                                            points.Append(ocs.PointAt(position.x, position.y, elevation));
                                        });
            SetPolylineCurve(entity, points, curve);
            FillAttributes(entity, attributes);
            return 1;
        });
}

int QVLDDOpenNURBS::OdDb3dPolyline_To_ON_PolylineCurve(OdSmartPtr<OdDb3dPolyline> entity,
                                                       ON_PolylineCurve& curve,
                                                       ON_3dmObjectAttributes* attributes)
{
    return ddbridge::GuardedOpenNURBS(
        [&]
        {
            ON_3dPointArray points;
            ForEachVertex<OdDb3dPolylineVertex>(entity->vertexIterator(),
                                                [&](const OdDb3dPolylineVertex& vertex)
                                                { points.Append(GetON_3dPoint(vertex.position())); });
            SetPolylineCurve(entity, points, curve);
            FillAttributes(entity, attributes);
            return 1;
        });
}

int QVLDDOpenNURBS::OdDbEntity_To_ON_PolylineCurve(OdSmartPtr<OdDbEntity> entity, ON_PolylineCurve& curve,
                                                   ON_3dmObjectAttributes* attributes)
{
    return ddbridge::GuardedOpenNURBS(
        [&]
        {
            if (IsClass(entity, L"AcDbPolyline"))
                return OdDbPolyline_To_ON_PolylineCurve(entity, curve, attributes);
            if (IsClass(entity, L"AcDb2dPolyline"))
                return OdDb2dPolyline_To_ON_PolylineCurve(entity, curve, attributes);
            if (IsClass(entity, L"AcDb3dPolyline"))
                return OdDb3dPolyline_To_ON_PolylineCurve(entity, curve, attributes);
            StoreError(L"Entity is not a polyline");
            return 0;
        });
}

int QVLDDOpenNURBS::OdDbPolyline_To_ON_Polyline(OdSmartPtr<OdDbPolyline> entity, ON_Polyline& polyline,
                                                ON_3dmObjectAttributes* attributes)
{
    return ValueThrough(&OdDbPolyline_To_ON_PolylineCurve, entity, polyline, attributes,
                        &ON_PolylineCurve::m_pline);
}

int QVLDDOpenNURBS::OdDb2dPolyline_To_ON_Polyline(OdSmartPtr<OdDb2dPolyline> entity, ON_Polyline& polyline,
                                                  ON_3dmObjectAttributes* attributes)
{
    return ValueThrough(&OdDb2dPolyline_To_ON_PolylineCurve, entity, polyline, attributes,
                        &ON_PolylineCurve::m_pline);
}

int QVLDDOpenNURBS::OdDb3dPolyline_To_ON_Polyline(OdSmartPtr<OdDb3dPolyline> entity, ON_Polyline& polyline,
                                                  ON_3dmObjectAttributes* attributes)
{
    return ValueThrough(&OdDb3dPolyline_To_ON_PolylineCurve, entity, polyline, attributes,
                        &ON_PolylineCurve::m_pline);
}

int QVLDDOpenNURBS::OdDbEntity_To_ON_Polyline(OdSmartPtr<OdDbEntity> entity, ON_Polyline& polyline,
                                              ON_3dmObjectAttributes* attributes)
{
    return ValueThrough(&OdDbEntity_To_ON_PolylineCurve, entity, polyline, attributes,
                        &ON_PolylineCurve::m_pline);
}
