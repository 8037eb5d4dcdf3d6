// Points, lines, rays, construction lines and multilines as openNURBS points and segments.
#include "DrawingSdk.h"
#include "QVLDDOpenNURBS.h"
#include "QVLDDOpenNURBS_ReadSupport.h"
#include "common/PointShorthands.h"

using namespace ddbridge_read;
using ddbridge::ToON;

// The geometry is written before FillAttributes is called with the same entity and attribute
// pointer.
int QVLDDOpenNURBS::OdDbPoint_To_ON_Point(OdSmartPtr<OdDbPoint> entity, ON_Point& point,
                                          ON_3dmObjectAttributes* attributes)
{
    return ddbridge::GuardedOpenNURBS(
        [&]
        {
            point = ON_Point(ToON(entity->position()));
            FillAttributes(entity, attributes);
            return 1;
        });
}

// The ON_Point converter and the member ON_Point::point go to ValueThrough, so this result comes
// from the same conversion as OdDbPoint_To_ON_Point.
int QVLDDOpenNURBS::OdDbPoint_To_ON_3dPoint(OdSmartPtr<OdDbPoint> entity, ON_3dPoint& point,
                                            ON_3dmObjectAttributes* attributes)
{
    return ValueThrough(&OdDbPoint_To_ON_Point, entity, point, attributes, &ON_Point::point);
}

// Runs from the start point to the end point, so the direction of the entity is kept.
int QVLDDOpenNURBS::OdDbLine_To_ON_LineCurve(OdSmartPtr<OdDbLine> entity, ON_LineCurve& curve,
                                             ON_3dmObjectAttributes* attributes)
{
    return ddbridge::GuardedOpenNURBS(
        [&]
        {
            const ON_3dPoint from = ToON(entity->startPoint());
            const ON_3dPoint to = ToON(entity->endPoint());
            curve = ON_LineCurve(from, to);
            FillAttributes(entity, attributes);
            return 1;
        });
}

// The same ValueThrough pattern as for points, taking m_line out of the line-curve conversion; the
// ray and construction-line versions below follow it too.
int QVLDDOpenNURBS::OdDbLine_To_ON_Line(OdSmartPtr<OdDbLine> entity, ON_Line& line,
                                        ON_3dmObjectAttributes* attributes)
{
    return ValueThrough(&OdDbLine_To_ON_LineCurve, entity, line, attributes, &ON_LineCurve::m_line);
}

int QVLDDOpenNURBS::OdDbRay_To_ON_LineCurve(OdSmartPtr<OdDbRay> entity, ON_LineCurve& curve,
                                            ON_3dmObjectAttributes* attributes)
{
    return ddbridge::GuardedOpenNURBS(
        [&]
        {
            // A ray has no far end: one unit along its direction stands for it.
            const OdGePoint3d base = entity->basePoint();
            const OdGeVector3d direction = entity->unitDir();
            // For example, base (2, 3, 0) with direction (1, 0, 0) gives the segment from (2, 3,
            // 0) to (3, 3, 0), of length 1.
            curve = ON_LineCurve(ToON(base), ToON(base + direction));
            FillAttributes(entity, attributes);
            return 1;
        });
}

int QVLDDOpenNURBS::OdDbRay_To_ON_Line(OdSmartPtr<OdDbRay> entity, ON_Line& line,
                                       ON_3dmObjectAttributes* attributes)
{
    return ValueThrough(&OdDbRay_To_ON_LineCurve, entity, line, attributes, &ON_LineCurve::m_line);
}

int QVLDDOpenNURBS::OdDbXline_To_ON_LineCurve(OdSmartPtr<OdDbXline> entity, ON_LineCurve& curve,
                                              ON_3dmObjectAttributes* attributes)
{
    return ddbridge::GuardedOpenNURBS(
        [&]
        {
            // One unit either side of the base point, running from ahead of it to behind it.
            const OdGePoint3d base = entity->basePoint();
            const OdGeVector3d direction = entity->unitDir();
            // The segment runs against unitDir. For example, base (0, 0, 0) and direction (0, 1,
            // 0) give (0, 1, 0) to (0, -1, 0), of length 2, centred on the base.
            curve = ON_LineCurve(ToON(base + direction), ToON(base - direction));
            FillAttributes(entity, attributes);
            return 1;
        });
}

int QVLDDOpenNURBS::OdDbXline_To_ON_Line(OdSmartPtr<OdDbXline> entity, ON_Line& line,
                                         ON_3dmObjectAttributes* attributes)
{
    return ValueThrough(&OdDbXline_To_ON_LineCurve, entity, line, attributes, &ON_LineCurve::m_line);
}

// The curves array receives the segments; the third argument is true here, where the hatch reader
// passes false.
int QVLDDOpenNURBS::OdDbMline_To_ON_LineCurve(OdSmartPtr<OdDbMline> entity,
                                              ON_ClassArray<ON_LineCurve>& curves,
                                              ON_3dmObjectAttributes* attributes)
{
    return ddbridge::GuardedOpenNURBS(
        [&] {
            return ExplodeToLineCurves(entity.get(), L"Unable to explode MLINE object", curves, true,
                                       attributes);
        });
}

int QVLDDOpenNURBS::OdDbMline_To_ON_Line(OdSmartPtr<OdDbMline> entity, ON_ClassArray<ON_Line>& lines,
                                         ON_3dmObjectAttributes* attributes)
{
    // Converting into a local array first means the caller's lines are touched only on success. On
    // a failure, 0 comes back and lines keeps what it held.
    ON_ClassArray<ON_LineCurve> local;
    if (!OdDbMline_To_ON_LineCurve(entity, local, attributes))
        return 0;
    CopyLines(local, lines);
    return 1;
}
