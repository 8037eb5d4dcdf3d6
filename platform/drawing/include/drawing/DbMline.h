#pragma once
// A multiline: a chain of segments through its vertices, drawn as one line along each segment.
#include "drawing/DbEntity.h"

namespace Mline
{
enum MlineJustification
{
    kTop = 0,
    kZero = 1,
    kBottom = 2
};
} // namespace Mline

class DRAWING_API OdDbMline : public OdDbEntity
{
    ODRX_DECLARE_MEMBERS(OdDbMline);

public:
    void appendSeg(const OdGePoint3d& point);
    void removeLastSeg(OdGePoint3d& lastPoint);
    int numVertices() const { return static_cast<int>(m_vertices.length()); }
    // Raises OdError_InvalidIndex for an index outside the vertices.
    OdGePoint3d vertexAt(int index) const { return m_vertices[static_cast<unsigned int>(index)]; }
    void moveVertexAt(int index, const OdGePoint3d& point);
    bool closedMline() const { return m_closed; }
    void setClosedMline(bool closed);
    Mline::MlineJustification justification() const { return m_justification; }
    void setJustification(Mline::MlineJustification justification);
    double scale() const { return m_scale; }
    void setScale(double scale);
    OdGeVector3d normal() const { return m_normal; }
    void setNormal(const OdGeVector3d& normal);

    // One line per segment, plus the closing segment of a closed multiline.
    OdResult explode(OdRxObjectPtrArray& entitySet) const override;
    OdResult transformBy(const OdGeMatrix3d& xform) override;
    OdResult getGeomExtents(OdGeExtents3d& extents) const override;

protected:
    bool hasFiniteGeometry() const override;

private:
    OdGePoint3dArray m_vertices;
    OdGeVector3d m_normal = OdGeVector3d::kZAxis;
    double m_scale = 1.0;
    Mline::MlineJustification m_justification = Mline::kZero;
    bool m_closed = false;
};
typedef OdSmartPtr<OdDbMline> OdDbMlinePtr;
