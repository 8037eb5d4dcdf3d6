#pragma once
// One mesh face: four vertex indices; a triangle repeats its third index as the fourth.
#include "opennurbs/Export.h"
#include "opennurbs/Points.h"

class ON_CLASS ON_MeshFace
{
public:
    int vi[4] = {0, 0, 0, 0};

    bool IsTriangle() const { return vi[2] == vi[3]; }
    bool IsQuad() const { return vi[2] != vi[3]; }
    // Indices inside 0 .. vertex_count-1, and either four distinct indices (a quad) or three
    // distinct indices with vi[2] == vi[3] (a triangle).
    bool IsValid(int mesh_vertex_count) const;
    // As above with corners at equal positions counting as one vertex: so a quad whose third
    // and fourth corners share a position is a valid face (of the triangle form).
    bool IsValid(int mesh_vertex_count, const ON_3fPoint* V) const;
    // Makes the face valid where that keeps its shape: corners with bad indices are dropped,
    // then a corner at the same position as the corner before it (cyclically); three remaining
    // corners make a triangle. False (face unchanged) when no valid face remains.
    bool Repair(int mesh_vertex_count, const ON_3fPoint* V);
    void Flip();
};
