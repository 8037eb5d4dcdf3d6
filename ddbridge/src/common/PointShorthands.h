#pragma once
// Short names for the point conversions the converters make at every corner: openNURBS points
// through QVLDDOpenNURBS's value conversions, and single-precision mesh vertices widened to the
// drawing's double-precision points.
#include "DrawingSdk.h"
#include "QVLDDOpenNURBS.h"

namespace ddbridge
{
inline ON_3dPoint ToON(const OdGePoint3d& point)
{
    return QVLDDOpenNURBS::GetON_3dPoint(point);
}

inline OdGePoint3d Widened(const ON_3fPoint& point)
{
    return OdGePoint3d(point.x, point.y, point.z);
}
} // namespace ddbridge
