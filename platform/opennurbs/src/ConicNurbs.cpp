#include "ConicNurbs.h"

#include <cmath>

#include "opennurbs/NurbsCurve.h"
#include "opennurbs/Plane.h"

bool ON_ConicArcNurbs(const ON_Plane& plane, double rx, double ry, double a0, double a1, int spans,
                      ON_NurbsCurve& nurbs)
{
    if (spans < 1 || !(a1 > a0) || !((a1 - a0) / spans < ON_PI))
        return false;
    ON_NurbsCurve result;
    if (!result.Create(3, true, 3, 2 * spans + 1))
        return false;
    const double delta = (a1 - a0) / spans;
    // Weight of the middle control point of a piece: cos of half its angle.
    const double w = std::cos(0.5 * delta);
    for (int k = 0; k <= spans; ++k)
    {
        const double a = (k == spans) ? a1 : a0 + k * delta;
        result.SetCV(2 * k, ON_4dPoint(plane.PointAt(rx * std::cos(a), ry * std::sin(a))));
        result.m_knot[2 * k] = a;
        result.m_knot[2 * k + 1] = a;
        if (k == spans)
            break;
        // Where the tangents at the piece's ends meet: the conic's point at the middle angle
        // scaled by 1/w from the centre.
        const double mid = a + 0.5 * delta;
        const ON_3dPoint corner = plane.PointAt(rx * std::cos(mid) / w, ry * std::sin(mid) / w);
        result.SetCV(2 * k + 1, ON_4dPoint(corner.x * w, corner.y * w, corner.z * w, w));
    }
    nurbs = std::move(result);
    return true;
}
