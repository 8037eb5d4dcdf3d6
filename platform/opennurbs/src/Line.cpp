#include "opennurbs/Line.h"

ON_3dVector ON_Line::Tangent() const
{
    return Direction().UnitVector();
}

ON_3dPoint ON_Line::PointAt(double t) const
{
    // Weighted form so that t = 0 and t = 1 give the end points exactly.
    const double s = 1.0 - t;
    return {s * from.x + t * to.x, s * from.y + t * to.y, s * from.z + t * to.z};
}

bool ON_Line::ClosestPointTo(const ON_3dPoint& p, double* t) const
{
    const ON_3dVector d = Direction();
    const double dd = d * d;
    if (!(dd > 0.0))
        return false;
    if (t)
    {
        // Measured from the nearer end for accuracy.
        if ((p - from) * (p - from) <= (p - to) * (p - to))
            *t = ((p - from) * d) / dd;
        else
            *t = 1.0 + ((p - to) * d) / dd;
    }
    return true;
}

double ON_Line::DistanceTo(const ON_3dPoint& p) const
{
    double t = 0.0;
    if (!ClosestPointTo(p, &t))
        return p.DistanceTo(from);
    if (t <= 0.0)
        return p.DistanceTo(from);
    if (t >= 1.0)
        return p.DistanceTo(to);
    return p.DistanceTo(PointAt(t));
}
