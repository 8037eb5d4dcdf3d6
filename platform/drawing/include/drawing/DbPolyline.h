#pragma once
// The lightweight polyline: 2D vertices with bulges and widths in its object coordinate system,
// at an elevation. Its parameter counts vertices: from i to i + 1 runs segment i.
#include "drawing/DbCurve.h"

class DRAWING_API OdDbPolyline : public OdDbCurve
{
    ODRX_DECLARE_MEMBERS(OdDbPolyline);

public:
    unsigned int numVerts() const { return m_points.length(); }
    // Index up to numVerts(); negative widths mean none. Other indexes raise OdError_InvalidIndex,
    // as every access below does.
    void addVertexAt(unsigned int index, const OdGePoint2d& point, double bulge = 0.0,
                     double startWidth = -1.0, double endWidth = -1.0);
    void removeVertexAt(unsigned int index);
    void getPointAt(unsigned int index, OdGePoint2d& point) const;
    // The vertex in world coordinates.
    void getPointAt(unsigned int index, OdGePoint3d& point) const;
    void setPointAt(unsigned int index, const OdGePoint2d& point);
    double getBulgeAt(unsigned int index) const;
    void setBulgeAt(unsigned int index, double bulge);
    void getWidthsAt(unsigned int index, double& startWidth, double& endWidth) const;
    void setWidthsAt(unsigned int index, double startWidth, double endWidth);
    bool hasBulges() const;
    bool hasWidth() const;
    void setClosed(bool closed);
    double elevation() const { return m_elevation; }
    void setElevation(double elevation);
    OdGeVector3d normal() const { return m_normal; }
    // Stored normalised; a zero vector raises OdError(eInvalidInput).
    void setNormal(const OdGeVector3d& normal);
    double thickness() const { return m_thickness; }
    void setThickness(double thickness);
    // The common width of all segments, or 0 when they differ.
    double getConstantWidth() const;
    void setConstantWidth(double width);

    bool isClosed() const override { return m_closed; }
    OdResult getStartParam(double& param) const override;
    OdResult getEndParam(double& param) const override;
    OdResult getPointAtParam(double param, OdGePoint3d& point) const override;
    // Lines and arcs, one per segment.
    OdResult explode(OdRxObjectPtrArray& entitySet) const override;
    OdResult transformBy(const OdGeMatrix3d& xform) override;
    OdResult getGeomExtents(OdGeExtents3d& extents) const override;

protected:
    bool hasFiniteGeometry() const override;

private:
    OdGePoint2dArray m_points;
    OdGeDoubleArray m_bulges;
    OdGeDoubleArray m_startWidths;
    OdGeDoubleArray m_endWidths;
    OdGeVector3d m_normal = OdGeVector3d::kZAxis;
    double m_elevation = 0.0;
    double m_thickness = 0.0;
    bool m_closed = false;
};
typedef OdSmartPtr<OdDbPolyline> OdDbPolylinePtr;
