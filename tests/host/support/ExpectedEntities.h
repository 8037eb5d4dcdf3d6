#pragma once
// What an import should leave in a drawing: the entity kinds that each element the shape library
// reads becomes, counted. The kinds are named as DXF names them, with "POLYFACE" for a polyface
// mesh and "POLYLINE" for a 3D polyline.
#include <map>
#include <string>

#include "testsupport/GeometrySet.h"

namespace tarvex_test
{
using EntityCounts = std::map<std::string, long>;

// A NURBS curve that is straight or circular within 1e-12 becomes a line, circle or arc; a mesh
// becomes one polyface mesh up to 32,767 vertices and faces (else one 3D face per face), 3D faces,
// one line per topology edge or one point per topology vertex by `meshType` (0 to 3; any other
// value adds no mesh).
EntityCounts ExpectedEntities(const testsupport::GeometrySet& geometry, int meshType);

// "POINT: 3, LINE: 12" for failure messages.
std::string Describe(const EntityCounts& counts);
} // namespace tarvex_test
