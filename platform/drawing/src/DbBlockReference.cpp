/*
 * A block reference places its block's entities with blockTransform. Setting the block refuses a
 * target that already reaches the block owning the reference, which keeps nesting free of cycles,
 * and records the reference with its target through NoteReferenceTo. Exploding copies each entity
 * through the same matrix, and extents come from ReferenceExtents.
 */
#include "drawing/DbBlockReference.h"

#include "BlockNesting.h"
#include "GeometryChecks.h"
#include "drawing/DbBlockTable.h"

ODRX_DEFINE_MEMBERS(OdDbBlockReference, OdDbEntity, L"AcDbBlockReference", L"INSERT")

bool odDbBlockReaches(const OdDbObjectId& blockId, const OdDbObjectId& targetId)
{
    return BlockReaches(blockId, targetId);
}

void OdDbBlockReference::setBlockTableRecord(const OdDbObjectId& blockId)
{
    assertWriteEnabled();
    if (!BlockOf(blockId))
        throw OdError(eWrongObjectType);
    // BlockReaches is also true when both blocks are the same, so a reference to its own owner is
    // refused too. A reference outside a database skips this check and is not noted.
    if (isDBRO() && BlockReaches(blockId, ownerId()))
        throw OdError(eInvalidInput, L"A block cannot contain a reference to itself");
    m_block = blockId;
    if (isDBRO())
        NoteReferenceTo(blockId, objectId());
}

void OdDbBlockReference::setPosition(const OdGePoint3d& position)
{
    assertWriteEnabled();
    m_position = position;
}

void OdDbBlockReference::setScaleFactors(const OdGeScale3d& scale)
{
    assertWriteEnabled();
    if (scale.sx == 0.0 || scale.sy == 0.0 || scale.sz == 0.0 || !std::isfinite(scale.sx) ||
        !std::isfinite(scale.sy) || !std::isfinite(scale.sz))
        throw OdError(eInvalidInput);
    m_scale = scale;
}

void OdDbBlockReference::setRotation(double angle)
{
    assertWriteEnabled();
    if (!std::isfinite(angle))
        throw OdError(eInvalidInput);
    m_rotation = angle;
}

void OdDbBlockReference::setNormal(const OdGeVector3d& normal)
{
    assertWriteEnabled();
    m_normal = checkedUnitNormal(normal);
}

OdGeMatrix3d OdDbBlockReference::blockTransform() const
{
    OdGePoint3d origin;
    if (const OdDbBlockTableRecord* block = BlockOf(m_block))
        origin = block->origin();
    // The factors apply right to left: the block origin is subtracted, then come scale, rotation
    // about z, the plane of the normal, and the move to the position. With origin (1,0,0), scale
    // 2, no rotation, a z normal and position (10,0,0), block point (2,0,0) lands at (12,0,0).
    return OdGeMatrix3d::translation(m_position.asVector()) * OdGeMatrix3d::planeToWorld(m_normal) *
           OdGeMatrix3d::rotation(m_rotation, OdGeVector3d::kZAxis) * OdGeMatrix3d::scaling(m_scale) *
           OdGeMatrix3d::translation(-origin.asVector());
}

OdResult OdDbBlockReference::explode(OdRxObjectPtrArray& entitySet) const
{
    const OdDbBlockTableRecord* block = BlockOf(m_block);
    if (!block || block->isErased() || !block->explodable())
        return eNotApplicable;
    const OdGeMatrix3d xform = blockTransform();
    // Copies are gathered separately and appended only when every one succeeds, so a failure
    // leaves entitySet unchanged.
    OdRxObjectPtrArray pieces;
    for (const OdDbObjectId& id : block->entityIds())
    {
        if (id.isErased())
            continue;
        OdDbEntityPtr entity = id.safeOpenObject();
        OdDbEntityPtr copy;
        const OdResult status = entity->getTransformedCopy(xform, copy);
        if (status != eOk)
            return status;
        pieces.append(OdRxObjectPtr(copy));
    }
    entitySet.append(pieces);
    return eOk;
}

OdResult OdDbBlockReference::transformBy(const OdGeMatrix3d& xform)
{
    assertWriteEnabled();
    if (!scalesUniformly(xform))
        return eCannotScaleNonUniformly;
    const double k = xform.scale();
    OdGeVector3d xAxis, yAxis;
    ocsAxes(m_normal, xAxis, yAxis);
    // The block's x axis and normal as the world sees them after the transformation.
    OdGeVector3d blockX = xAxis * std::cos(m_rotation) + yAxis * std::sin(m_rotation);
    OdGeVector3d normal = m_normal;
    blockX.transformBy(xform);
    normal.transformBy(xform);
    normal.normalize();
    ocsAxes(normal, xAxis, yAxis);
    // The transformed x axis, measured in the axes of the new normal, gives the new rotation.
    m_rotation = std::atan2(blockX.dotProduct(yAxis), blockX.dotProduct(xAxis));
    m_normal = normal;
    m_position.transformBy(xform);
    // A mirror reverses the block's y axis.
    m_scale = OdGeScale3d(m_scale.sx * k, m_scale.sy * k * (xform.det() < 0.0 ? -1.0 : 1.0), m_scale.sz * k);
    return eOk;
}

OdResult OdDbBlockReference::getGeomExtents(OdGeExtents3d& extents) const
{
    return ReferenceExtents(*this, extents);
}

bool OdDbBlockReference::hasFiniteGeometry() const
{
    return isFinite(m_position) && std::isfinite(m_rotation);
}
