/*
 * Gives default curve queries that convert the curve through GetNurbForm and ask the NURBS form.
 * Each query fails when no form is produced. Trim refuses and returns false.
 */
#include "opennurbs/Curve.h"

#include "opennurbs/NurbsCurve.h"

ON_3dVector ON_Curve::TangentAt(double t) const
{
    return DerivativeAt(t).UnitVector();
}

bool ON_Curve::IsClosed() const
{
    ON_NurbsCurve nurbs;
    return GetNurbForm(nurbs) && nurbs.IsClosed();
}

bool ON_Curve::IsLinear(double tolerance) const
{
    ON_NurbsCurve nurbs;
    return GetNurbForm(nurbs) && nurbs.IsLinear(tolerance);
}

bool ON_Curve::IsArc(const ON_Plane* plane, ON_Arc* arc, double tolerance) const
{
    ON_NurbsCurve nurbs;
    return GetNurbForm(nurbs) && nurbs.IsArc(plane, arc, tolerance);
}

bool ON_Curve::Trim(const ON_Interval&)
{
    return false;
}
