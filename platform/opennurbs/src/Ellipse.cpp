#include "opennurbs/Ellipse.h"

#include <cmath>

#include "ConicNurbs.h"

ON_Ellipse::ON_Ellipse(const ON_Plane& plane_, double r0, double r1)
{
    Create(plane_, r0, r1);
}

bool ON_Ellipse::Create(const ON_Plane& plane_, double r0, double r1)
{
    plane = plane_;
    radius[0] = r0;
    radius[1] = r1;
    return IsValid();
}

bool ON_Ellipse::IsValid() const
{
    return plane.IsValid() && ON_IsValid(radius[0]) && ON_IsValid(radius[1]) && radius[0] > ON_ZERO_TOLERANCE &&
           radius[1] > ON_ZERO_TOLERANCE;
}

ON_3dPoint ON_Ellipse::PointAt(double angle) const
{
    return plane.PointAt(radius[0] * std::cos(angle), radius[1] * std::sin(angle));
}

int ON_Ellipse::GetNurbForm(ON_NurbsCurve& nurbs) const
{
    if (!IsValid())
        return 0;
    return ON_ConicArcNurbs(plane, radius[0], radius[1], 0.0, 2.0 * ON_PI, 4, nurbs) ? 1 : 0;
}
