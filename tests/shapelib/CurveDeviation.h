#pragma once
// How far a converted openNURBS element lies from its source edge: the largest distance,
// sampled both ways (points of the element to the edge, points of the edge to the element).
#include <TopoDS_Edge.hxx>

#include "opennurbs.h"

namespace testsupport
{
constexpr int kDeviationSamples = 50;

double Deviation(const TopoDS_Edge& edge, const ON_Line& line);
double Deviation(const TopoDS_Edge& edge, const ON_Circle& circle);
double Deviation(const TopoDS_Edge& edge, const ON_Arc& arc);
// The NURBS curve is sampled with its own (rational) evaluator.
double Deviation(const TopoDS_Edge& edge, const ON_NurbsCurve& curve);
} // namespace testsupport
