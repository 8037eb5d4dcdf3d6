#pragma once
// The line segments of a hatch pattern inside its boundary, in the hatch's plane.
#include <vector>

#include "drawing/DbHatch.h"

struct HatchSegment
{
    OdGePoint2d from;
    OdGePoint2d to;
};

// A closed boundary as a polygon (arcs already divided into chords).
typedef std::vector<OdGePoint2d> HatchPolygon;

// The boundary of a loop of vertices and bulges; arcs become chords that stay within a
// millionth of the boundary's size.
HatchPolygon hatchPolygonOf(const OdGePoint2dArray& vertices, const OdGeDoubleArray& bulges, double size);

// Clips every line of every family to the polygons (inside by the even-odd rule) and applies
// the dashes. False, with nothing added, when more than maxSegments would come out.
bool hatchSegments(const std::vector<HatchPolygon>& polygons, const OdHatchPattern& pattern,
                   size_t maxSegments, std::vector<HatchSegment>& segments);
