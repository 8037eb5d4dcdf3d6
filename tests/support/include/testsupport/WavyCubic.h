#pragma once
// A cubic NURBS curve that is neither a line nor an arc, within any tolerance: what a drawing keeps
// as a spline. Header only, for the suites that build openNURBS geometry by hand.
#include "opennurbs.h"

namespace testsupport
{
// Five control points from (x, 0, 0) to (x + 4, 0, 0), knots 0 0 0 1 2 2 2; rational with the
// middle weight 3.
inline ON_NurbsCurve WavyCubic(bool rational = false, double x = 0.0)
{
    ON_NurbsCurve curve(3, rational, 4, 5);
    const double knots[] = {0, 0, 0, 1, 2, 2, 2};
    for (int k = 0; k < 7; ++k)
        curve.SetKnot(k, knots[k]);
    const ON_3dPoint points[] = {{x, 0, 0}, {x + 1, 2, 0}, {x + 2, -1, 1}, {x + 3, 2, 0}, {x + 4, 0, 0}};
    for (int i = 0; i < 5; ++i)
        curve.SetCV(i, points[i]);
    if (rational)
        curve.SetWeight(2, 3.0);
    return curve;
}
} // namespace testsupport
