// Circles and arcs as openNURBS circles and arcs.
#include "DrawingSdk.h"
#include "QVLDDOpenNURBS.h"
#include "QVLDDOpenNURBS_ReadSupport.h"

using namespace ddbridge_read;

namespace
{
// The circle in the plane through the centre whose x axis the drawing derives from the normal,
// so that angle 0 of the circle is angle 0 of the entity.
template <class Entity> ON_Circle CircleOf(const Entity& entity)
{
    const ON_Plane plane(QVLDDOpenNURBS::GetON_3dPoint(entity->center()),
                         QVLDDOpenNURBS::GetON_3dVector(entity->normal()));
    return ON_Circle(plane, QVLDDOpenNURBS::GetON_3dPoint(entity->center()), entity->radius());
}

OdGePoint3d PointAtParam(const OdDbCurve* curve, double param)
{
    OdGePoint3d point;
    const OdResult result = curve->getPointAtParam(param, point);
    if (result != eOk)
        throw OdError(result);
    return point;
}
} // namespace

int QVLDDOpenNURBS::OdDbCircle_To_ON_ArcCurve(OdSmartPtr<OdDbCircle> entity, ON_ArcCurve& curve,
                                              ON_3dmObjectAttributes* attributes)
{
    return ddbridge::GuardedOpenNURBS(
        [&]
        {
            curve = ON_ArcCurve(CircleOf(entity));
            FillAttributes(entity, attributes);
            return 1;
        });
}

int QVLDDOpenNURBS::OdDbCircle_To_ON_Circle(OdSmartPtr<OdDbCircle> entity, ON_Circle& circle,
                                            ON_3dmObjectAttributes* attributes)
{
    return ValueThrough(&OdDbCircle_To_ON_ArcCurve, entity, circle, attributes, &ON_ArcCurve::m_arc);
}

int QVLDDOpenNURBS::OdDbArc_To_ON_Arc(OdSmartPtr<OdDbArc> entity, ON_Arc& arc,
                                      ON_3dmObjectAttributes* attributes)
{
    return ddbridge::GuardedOpenNURBS(
        [&]
        {
            OdGePoint3d start, end;
            OdResult result = entity->getStartPoint(start);
            if (result == eOk)
                result = entity->getEndPoint(end);
            if (result != eOk)
                throw OdError(result);

            ON_Arc rebuilt;
            bool built = false;
            if (!start.isEqualTo(end, OdGeContext::gTol))
            {
                double startParam = 0.0, endParam = 0.0;
                result = entity->getStartParam(startParam);
                if (result == eOk)
                    result = entity->getEndParam(endParam);
                if (result != eOk)
                    throw OdError(result);
                const OdGePoint3d middle = PointAtParam(entity, (startParam + endParam) * 0.5);
                built = rebuilt.Create(GetON_3dPoint(start), GetON_3dPoint(middle), GetON_3dPoint(end));
                if (!built)
                {
                    // Three points too close to make a circle of (a tiny sweep): the entity's own
                    // circle and angles still describe the arc.
                    const ON_Circle circle = CircleOf(entity);
                    built = rebuilt.Create(circle, ON_Interval(entity->startAngle(),
                                                               entity->startAngle() + entity->sweepAngle()));
                }
            }
            if (!built)
                rebuilt = CircleOf(entity); // start and end coincide: the full circle
            arc = rebuilt;
            FillAttributes(entity, attributes);
            return 1;
        });
}

int QVLDDOpenNURBS::OdDbArc_To_ON_ArcCurve(OdSmartPtr<OdDbArc> entity, ON_ArcCurve& curve,
                                           ON_3dmObjectAttributes* attributes)
{
    ON_Arc local;
    if (!OdDbArc_To_ON_Arc(entity, local, attributes))
        return 0;
    curve = ON_ArcCurve(local);
    return 1;
}
