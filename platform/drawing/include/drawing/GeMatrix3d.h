#pragma once
// A 4 x 4 transformation, stored row by row; the translation is the last column.
#include "drawing/GePoint3d.h"
#include "drawing/GeScale3d.h"

class DRAWING_API OdGeMatrix3d
{
public:
    double entry[4][4];

    OdGeMatrix3d();
    static const OdGeMatrix3d kIdentity;

    double operator()(unsigned int row, unsigned int column) const { return entry[row][column]; }
    double& operator()(unsigned int row, unsigned int column) { return entry[row][column]; }

    OdGeMatrix3d& setToIdentity();
    OdGeMatrix3d operator*(const OdGeMatrix3d& other) const;
    OdGeMatrix3d& operator*=(const OdGeMatrix3d& other);
    OdGeMatrix3d& preMultBy(const OdGeMatrix3d& left);
    OdGeMatrix3d& postMultBy(const OdGeMatrix3d& right);
    OdGeMatrix3d& setToProduct(const OdGeMatrix3d& left, const OdGeMatrix3d& right);
    // Raises OdError(eInvalidInput) for a singular matrix.
    OdGeMatrix3d& invert();
    OdGeMatrix3d inverse() const;
    bool isSingular(const OdGeTol& tol = OdGeContext::gTol) const;
    OdGeMatrix3d& transposeIt();
    OdGeMatrix3d transpose() const;
    double det() const;
    bool isEqualTo(const OdGeMatrix3d& other, const OdGeTol& tol = OdGeContext::gTol) const;
    bool operator==(const OdGeMatrix3d& other) const { return isEqualTo(other); }
    // True when the linear part is a rotation times one positive scale factor.
    bool isUniScaledOrtho(const OdGeTol& tol = OdGeContext::gTol) const;
    // The largest scale factor of the linear part.
    double scale() const;

    OdGeVector3d translation() const { return OdGeVector3d(entry[0][3], entry[1][3], entry[2][3]); }
    OdGeMatrix3d& setTranslation(const OdGeVector3d& v);
    OdGeMatrix3d& setCoordSystem(const OdGePoint3d& origin, const OdGeVector3d& xAxis,
                                 const OdGeVector3d& yAxis, const OdGeVector3d& zAxis);
    void getCoordSystem(OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis,
                        OdGeVector3d& zAxis) const;

    OdGeMatrix3d& setToTranslation(const OdGeVector3d& v);
    OdGeMatrix3d& setToRotation(double angle, const OdGeVector3d& axis,
                                const OdGePoint3d& center = OdGePoint3d::kOrigin);
    OdGeMatrix3d& setToScaling(double scale, const OdGePoint3d& center = OdGePoint3d::kOrigin);
    OdGeMatrix3d& setToScaling(const OdGeScale3d& scale, const OdGePoint3d& center = OdGePoint3d::kOrigin);
    // The object coordinate system of the drawing format (arbitrary axis algorithm) for normal.
    OdGeMatrix3d& setToPlaneToWorld(const OdGeVector3d& normal);
    OdGeMatrix3d& setToWorldToPlane(const OdGeVector3d& normal);

    static OdGeMatrix3d translation(const OdGeVector3d& v);
    static OdGeMatrix3d rotation(double angle, const OdGeVector3d& axis,
                                 const OdGePoint3d& center = OdGePoint3d::kOrigin);
    static OdGeMatrix3d scaling(double scale, const OdGePoint3d& center = OdGePoint3d::kOrigin);
    static OdGeMatrix3d scaling(const OdGeScale3d& scale, const OdGePoint3d& center = OdGePoint3d::kOrigin);
    static OdGeMatrix3d planeToWorld(const OdGeVector3d& normal);
    static OdGeMatrix3d worldToPlane(const OdGeVector3d& normal);
};

// The x axis of the object coordinate system for normal (the drawing format's arbitrary axis
// algorithm): below 1/64 in both x and y the world y axis, else the world z axis, crossed with it.
DRAWING_API OdGeVector3d odgeArbitraryXAxis(const OdGeVector3d& normal);
