#pragma once
// One drawing with every kind of entity the drawing SDK holds, with the values that are easy to
// get wrong: object coordinate systems facing down and sideways and tilted, a rational spline,
// a polyface mesh with invisible edges and a triangle, a mesh closed in one direction, a
// reference to a block that holds a reference, true colours, text beyond ASCII, a surface (which
// DXF R2000 can only hold as a body).
#include "DrawingSdk.h"

namespace dxftest
{
// The normals of the planar entities that are not in the world's plane.
const OdGeVector3d kDownward(0.0, 0.0, -1.0);
const OdGeVector3d kSideways(1.0, 0.0, 0.0);
const OdGeVector3d kTilted(0.3, 0.4, 0.866);

OdDbDatabasePtr MakeEveryKindDrawing();

// Appends to model space (or the block) and gives the entity back.
OdDbObjectId Append(const OdDbObjectId& blockId, OdDbEntity* entity);

// A short SAT text with the characters the DXF substitution treats apart ('A', '@', '_', '^',
// spaces) and one line longer than a DXF value line takes.
OdString SampleSat(int variant);
} // namespace dxftest
