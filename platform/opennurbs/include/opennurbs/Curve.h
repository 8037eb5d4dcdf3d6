#pragma once
// Abstract parametric curve.
#include "opennurbs/Arc.h"
#include "opennurbs/Interval.h"
#include "opennurbs/Object.h"

class ON_NurbsCurve;

class ON_CLASS ON_Curve : public ON_Geometry
{
public:
    virtual ON_Curve* Duplicate() const = 0;
    virtual ON_Interval Domain() const = 0;
    // Re-parametrises onto [t0, t1]; false (unchanged) unless t0 < t1.
    virtual bool SetDomain(double t0, double t1) = 0;
    bool SetDomain(const ON_Interval& domain) { return SetDomain(domain[0], domain[1]); }
    virtual int Degree() const = 0;
    virtual int SpanCount() const = 0;
    virtual ON_3dPoint PointAt(double t) const = 0;
    // First derivative with respect to the curve parameter.
    virtual ON_3dVector DerivativeAt(double t) const = 0;
    ON_3dVector TangentAt(double t) const;
    ON_3dPoint PointAtStart() const { return PointAt(Domain()[0]); }
    ON_3dPoint PointAtEnd() const { return PointAt(Domain()[1]); }

    // Start and end coincide and the curve is more than a point or a segment run back.
    virtual bool IsClosed() const;
    virtual bool IsPeriodic() const { return false; }
    // Every point of the curve lies within `tolerance` of the segment from its start to its
    // end, the ends being distinct. By default tested on the NURBS form.
    virtual bool IsLinear(double tolerance = ON_ZERO_TOLERANCE) const;
    // Every point lies within `tolerance` of one circular arc (or full circle) that the curve
    // runs along once; when `plane` is given the curve must also lie in it. On true `arc`
    // (when given) receives the arc, starting at the curve's start. Tested on the NURBS form
    // by default.
    virtual bool IsArc(const ON_Plane* plane = nullptr, ON_Arc* arc = nullptr,
                       double tolerance = ON_ZERO_TOLERANCE) const;
    // Same points, run the other way; the domain becomes [-t1, -t0].
    virtual bool Reverse() = 0;
    // Keeps the part over `domain` (increasing, inside the domain); false (unchanged) otherwise.
    virtual bool Trim(const ON_Interval& domain);
    // Exact NURBS form where one exists: returns 1, or 0 on failure.
    virtual int GetNurbForm(ON_NurbsCurve& nurbs, double tolerance = 0.0) const = 0;
};
