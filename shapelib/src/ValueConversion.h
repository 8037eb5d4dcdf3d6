#pragma once
// The one home of value conversions from OpenCASCADE to openNURBS.
#include <gp_Circ.hxx>
#include <gp_Dir.hxx>
#include <gp_Pnt.hxx>

#include "opennurbs.h"

namespace brelix
{
ON_3dPoint PntToPoint(const gp_Pnt& point);
ON_3dVector DirToVector(const gp_Dir& direction);
// Same centre, radius and plane. The x axis is openNURBS's own choice for the normal, and a
// circle whose normal points down (z below -ON_EPSILON) is reversed to point up.
ON_Circle CircToCircle(const gp_Circ& circle);
} // namespace brelix
