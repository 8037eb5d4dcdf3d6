#pragma once
// Exact rational form of circular and elliptical arcs, shared by the circle, arc and ellipse.
class ON_NurbsCurve;
class ON_Plane;

// The arc of (rx cos a, ry sin a) in the plane's frame for a from a0 to a1, as `spans` rational
// quadratic pieces of equal angle (each below a half turn). Domain [a0, a1]; the knots sit at
// the piece ends, so the point at a piece end is exactly the conic's point at that angle.
bool ON_ConicArcNurbs(const ON_Plane& plane, double rx, double ry, double a0, double a1, int spans,
                      ON_NurbsCurve& nurbs);
