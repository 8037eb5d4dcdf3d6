/*
 * Converts OpenCASCADE points, directions and circles into openNURBS values, component by
 * component.
 */
#include "ValueConversion.h"

namespace brelix
{
ON_3dPoint PntToPoint(const gp_Pnt& point)
{
    return ON_3dPoint(point.X(), point.Y(), point.Z());
}

ON_3dVector DirToVector(const gp_Dir& direction)
{
    return ON_3dVector(direction.X(), direction.Y(), direction.Z());
}

ON_Circle CircToCircle(const gp_Circ& circle)
{
    const ON_3dPoint centre = PntToPoint(circle.Location());
    const ON_3dVector normal = DirToVector(circle.Axis().Direction());
    ON_Circle result(ON_Plane(centre, normal), circle.Radius());
    // This tests for normal.z below -ON_EPSILON: a normal of (0,0,-1) is reversed, while a
    // vertical plane's normal (1,0,0) is not.
    if (0.0 - normal.z > ON_EPSILON)
        result.Reverse();
    return result;
}
} // namespace brelix
