#pragma once
#include <TopoDS_Shape.hxx>

#include "opennurbs.h"

namespace brelix
{
// Converts one edge into one element appended to one container: a straight edge into a line,
// a circular one into a circle (ends closer than 0.0001) or an arc, an elliptical, hyperbolic,
// parabolic, Bezier or B-spline edge into a NURBS curve of exactly the edge's part of its
// curve. 1 when an element was appended; 0 when none, with the reason in the error text (an edge
// whose parameter range is infinite has no ends and gives "Unable to process curve").
int EdgeToCurve(const TopoDS_Shape& edge, ON_ClassArray<ON_Line>& lines, ON_ClassArray<ON_Circle>& circles,
                ON_ClassArray<ON_Arc>& arcs, ON_ClassArray<ON_NurbsCurve>& curves);

// EdgeToCurve once for each edge of `shape`, in the order of first appearance: an edge shared by
// two faces, or a seam, gives one element. Always 1: an edge that fails is skipped.
int ShapeToCurves(const TopoDS_Shape& shape, ON_ClassArray<ON_Line>& lines, ON_ClassArray<ON_Circle>& circles,
                  ON_ClassArray<ON_Arc>& arcs, ON_ClassArray<ON_NurbsCurve>& curves);
} // namespace brelix
