#pragma once
#include <TopoDS_Shape.hxx>

#include "opennurbs.h"

namespace brelix
{
// The vertex's position (its location applied). Always 1.
int VertexToPoint(const TopoDS_Shape& vertex, ON_3dPoint& point);
} // namespace brelix
