#pragma once
// The 3D face: four corners in world coordinates (a triangle repeats its third corner), each
// with the visibility of the edge that starts there.
#include "drawing/DbEntity.h"

class DRAWING_API OdDbFace : public OdDbEntity
{
    ODRX_DECLARE_MEMBERS(OdDbFace);

public:
    // Corner indexes above 3 raise OdError_InvalidIndex.
    void getVertexAt(OdUInt16 index, OdGePoint3d& point) const;
    void setVertexAt(OdUInt16 index, const OdGePoint3d& point);
    bool isEdgeVisibleAt(OdUInt16 index) const;
    void makeEdgeVisibleAt(OdUInt16 index);
    void makeEdgeInvisibleAt(OdUInt16 index);

    OdResult transformBy(const OdGeMatrix3d& xform) override;
    OdResult getGeomExtents(OdGeExtents3d& extents) const override;

protected:
    bool hasFiniteGeometry() const override;

private:
    OdGePoint3d m_corners[4];
    OdUInt8 m_invisibleEdges = 0;
};
typedef OdSmartPtr<OdDbFace> OdDbFacePtr;
