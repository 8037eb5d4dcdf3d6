// 3DFACE (corners in world coordinates, invisible edges as flags) and SOLID (the 2D solid, its
// corners in its object coordinate system).
#include "drawing/DbFace.h"
#include "drawing/DbSolid.h"
#include "entities/EntityKinds.h"
#include "entities/Ocs.h"

namespace dxf::detail
{
namespace
{
// Builds a mask of invisible edges with one bit per edge i. For example, hidden edges 0 and 2 give
// 1 | 4 = 5 at group 70.
void WriteFace(const OdDbEntity& entity, EntityWriter& out)
{
    const auto& face = static_cast<const OdDbFace&>(entity);
    out.beginEntity("3DFACE", face);
    out.subclass("AcDbFace");
    int invisible = 0;
    for (OdUInt16 i = 0; i < 4; ++i)
    {
        OdGePoint3d corner;
        face.getVertexAt(i, corner);
        // Corners go to groups 10 to 13 in world coordinates, with no OCS conversion.
        out.point(10 + i, corner);
        if (!face.isEdgeVisibleAt(i))
            invisible |= 1 << i;
    }
    // A zero mask means every edge is visible, so group 70 is left out; ReadFace's default of 0
    // reads it back the same way.
    if (invisible != 0)
        out.sink().integer(70, invisible);
}

OdDbEntityPtr ReadFace(const EntityRecord& record, const FollowingRecords&, ReadContext& in)
{
    OdDbFacePtr face = OdDbFace::createObject();
    in.applyProperties(*face, record);
    const long long invisible = record.integer(70, 0);
    // Starts at the origin, so a missing first corner becomes the origin; a later missing corner
    // repeats the one read before it.
    OdGePoint3d previous;
    for (OdUInt16 i = 0; i < 4; ++i)
    {
        // A triangle may leave out its fourth corner: it repeats the third.
        const OdGePoint3d corner = record.point(10 + i, previous);
        face->setVertexAt(i, corner);
        previous = corner;
        if (invisible & (1 << i))
            face->makeEdgeInvisibleAt(i);
    }
    return OdDbEntityPtr(face);
}

void WriteSolid(const OdDbEntity& entity, EntityWriter& out)
{
    const auto& solid = static_cast<const OdDbSolid&>(entity);
    const Ocs ocs(solid.normal());
    out.beginEntity("SOLID", solid);
    out.subclass("AcDbTrace");
    for (OdUInt16 i = 0; i < 4; ++i)
    {
        OdGePoint3d point;
        solid.getPointAt(i, point);
        // Corners are stored in world coordinates and written in the OCS of the solid's normal;
        // ReadSolid converts them back with toWorld.
        out.point(10 + i, ocs.toOcs(point));
    }
    // Zero thickness is omitted, which matches ReadSolid's default of 0.0.
    if (solid.thickness() != 0.0)
        out.sink().real(39, solid.thickness());
    out.extrusion(solid.normal());
}

OdDbEntityPtr ReadSolid(const EntityRecord& record, const FollowingRecords&, ReadContext& in)
{
    OdDbSolidPtr solid = OdDbSolid::createObject();
    in.applyProperties(*solid, record);
    const OdGeVector3d normal = record.extrusion();
    const Ocs ocs(normal);
    OdGePoint3d previous;
    for (OdUInt16 i = 0; i < 4; ++i)
    {
        const OdGePoint3d point = record.point(10 + i, previous);
        solid->setPointAt(i, ocs.toWorld(point));
        // Keeps the OCS value rather than the world value, so a repeated corner goes through
        // toWorld the same way as the one it copies.
        previous = point;
    }
    solid->setThickness(record.real(39, 0.0));
    solid->setNormal(normal);
    return OdDbEntityPtr(solid);
}

// Both kinds register during static initialization; because of &&, SOLID is registered only if
// registering 3DFACE returned true.
const bool registered = RegisterEntityKind({"3DFACE", L"AcDbFace", &WriteFace, &ReadFace}) &&
                        RegisterEntityKind({"SOLID", L"AcDbSolid", &WriteSolid, &ReadSolid});
} // namespace
} // namespace dxf::detail
