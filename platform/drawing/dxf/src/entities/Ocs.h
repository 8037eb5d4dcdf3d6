#pragma once
// The object coordinate system of a planar entity, from its extrusion direction by the arbitrary
// axis algorithm. For the world z axis it is the world itself, and nothing is computed, so that
// such entities keep their coordinates to the last bit.
#include "drawing/GePoint3d.h"
#include "drawing/GeVector3d.h"

namespace dxf::detail
{
class Ocs
{
public:
    explicit Ocs(const OdGeVector3d& normal);

    bool isWorld() const { return m_world; }
    OdGePoint3d toOcs(const OdGePoint3d& world) const;
    OdGePoint3d toWorld(const OdGePoint3d& ocs) const;

private:
    bool m_world;
    OdGeVector3d m_x;
    OdGeVector3d m_y;
    OdGeVector3d m_z;
};

// True for exactly (0, 0, 1), the extrusion that files leave out.
bool IsWorldZ(const OdGeVector3d& normal);

// True for a normal that points down (negative z). Readers that look only at the sign of the
// extrusion's z, or not at the extrusion at all, place such entities mirrored; the entities whose
// points stay the same with the normal turned round are written facing up. For -N the arbitrary
// axis algorithm picks the same world axis as for N, so the axes become (-Ax, Ay, -N): object
// coordinates (x, y, z) become (-x, y, -z), turns counter-clockwise become clockwise (angles
// mirrored about the y axis and swapped, bulges negated) and thicknesses change sign.
bool FacesDown(const OdGeVector3d& normal);
} // namespace dxf::detail
