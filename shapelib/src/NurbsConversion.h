#pragma once
#include <Geom_BSplineCurve.hxx>

#include "opennurbs.h"

namespace brelix
{
// The same curve as an openNURBS NURBS curve: the poles as control points, the weights of a
// rational curve (a non-rational one stays non-rational), the knots, and a periodic curve in
// its exact non-periodic form. 1, or 0 when openNURBS refuses the curve (`out` unspecified).
int BSplineToNurbsCurve(Handle(Geom_BSplineCurve) curve, ON_NurbsCurve& out);
} // namespace brelix
