/*
 * Builds the object coordinate system from an extrusion. The constructor keeps the axes from the
 * SDK's plane matrix unless the normal is exactly the world z. toOcs and toWorld then map points
 * with those axes, or return them unchanged in the world case.
 */
#include "entities/Ocs.h"

#include "drawing/GeMatrix3d.h"

namespace dxf::detail
{
bool IsWorldZ(const OdGeVector3d& normal)
{
    return normal.x == 0.0 && normal.y == 0.0 && normal.z == 1.0;
}

bool FacesDown(const OdGeVector3d& normal)
{
    return normal.z < 0.0;
}

Ocs::Ocs(const OdGeVector3d& normal) : m_world(IsWorldZ(normal))
{
    if (m_world)
        return;
    // The drawing SDK owns the arbitrary axis algorithm; its plane matrix has the axes as columns.
    OdGePoint3d origin;
    OdGeMatrix3d::planeToWorld(normal).getCoordSystem(origin, m_x, m_y, m_z);
}

OdGePoint3d Ocs::toOcs(const OdGePoint3d& p) const
{
    if (m_world)
        return p;
    return OdGePoint3d(m_x.x * p.x + m_x.y * p.y + m_x.z * p.z, m_y.x * p.x + m_y.y * p.y + m_y.z * p.z,
                       m_z.x * p.x + m_z.y * p.y + m_z.z * p.z);
}

OdGePoint3d Ocs::toWorld(const OdGePoint3d& p) const
{
    if (m_world)
        return p;
    // toWorld multiplies by the transpose of the matrix that toOcs uses.
    return OdGePoint3d(m_x.x * p.x + m_y.x * p.y + m_z.x * p.z, m_x.y * p.x + m_y.y * p.y + m_z.y * p.z,
                       m_x.z * p.x + m_y.z * p.y + m_z.z * p.z);
}
} // namespace dxf::detail
