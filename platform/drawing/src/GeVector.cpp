// Vector and point operations that need more than a line.
#include <cmath>

#include "drawing/GeMatrix3d.h"

double OdGeVector2d::angle() const
{
    // Gives the angle from the x axis in [0, 2π): for (0, -1), atan2 gives -π/2, which is shifted
    // to 3π/2.
    double a = std::atan2(y, x);
    if (a < 0.0)
        a += Oda2PI;
    return a;
}

double OdGeVector3d::angleTo(const OdGeVector3d& v) const
{
    // atan2 of the sine and cosine parts gives an angle in [0, π] that stays accurate near 0 and
    // π.
    return std::atan2(crossProduct(v).length(), dotProduct(v));
}

double OdGeVector3d::angleTo(const OdGeVector3d& v, const OdGeVector3d& reference) const
{
    const double a = angleTo(v);
    // When the reference points against this × v, the turn is measured the other way round and the
    // angle becomes 2π - a.
    if (reference.dotProduct(crossProduct(v)) < 0.0)
        return Oda2PI - a;
    return a;
}

bool OdGeVector3d::isParallelTo(const OdGeVector3d& v, const OdGeTol& tol) const
{
    // A vector of near-zero length is never parallel to another; otherwise the sine of the angle
    // is compared with the tolerance.
    const double la = length(), lb = v.length();
    if (la <= tol.equalVector() || lb <= tol.equalVector())
        return false;
    return crossProduct(v).length() / (la * lb) <= tol.equalVector();
}

bool OdGeVector3d::isCodirectionalTo(const OdGeVector3d& v, const OdGeTol& tol) const
{
    return isParallelTo(v, tol) && dotProduct(v) > 0.0;
}

bool OdGeVector3d::isPerpendicularTo(const OdGeVector3d& v, const OdGeTol& tol) const
{
    const double la = length(), lb = v.length();
    if (la <= tol.equalVector() || lb <= tol.equalVector())
        return false;
    // Here the cosine of the angle is compared with the tolerance.
    return std::fabs(dotProduct(v)) / (la * lb) <= tol.equalVector();
}

OdGeVector3d OdGeVector3d::perpVector() const
{
    // Returns a unit vector perpendicular to this one, taken from the arbitrary-axis rule.
    return odgeArbitraryXAxis(normal());
}

OdGeVector3d& OdGeVector3d::rotateBy(double angle, const OdGeVector3d& axis)
{
    return transformBy(OdGeMatrix3d::rotation(angle, axis));
}

OdGeVector3d& OdGeVector3d::transformBy(const OdGeMatrix3d& m)
{
    // The vector is copied first because setToProduct writes into this vector while reading v.
    return setToProduct(m, OdGeVector3d(*this));
}

OdGeVector3d& OdGeVector3d::setToProduct(const OdGeMatrix3d& m, const OdGeVector3d& v)
{
    // Vectors use only the linear part and ignore the translation.
    return set(m.entry[0][0] * v.x + m.entry[0][1] * v.y + m.entry[0][2] * v.z,
               m.entry[1][0] * v.x + m.entry[1][1] * v.y + m.entry[1][2] * v.z,
               m.entry[2][0] * v.x + m.entry[2][1] * v.y + m.entry[2][2] * v.z);
}

OdGePoint3d& OdGePoint3d::transformBy(const OdGeMatrix3d& m)
{
    return setToProduct(m, OdGePoint3d(*this));
}

OdGePoint3d& OdGePoint3d::setToProduct(const OdGeMatrix3d& m, const OdGePoint3d& p)
{
    double out[4];
    for (int r = 0; r < 4; ++r)
        out[r] = m.entry[r][0] * p.x + m.entry[r][1] * p.y + m.entry[r][2] * p.z + m.entry[r][3];
    // A homogeneous w other than 0 or 1 is divided out; a w of 0 leaves the coordinates as they
    // are.
    if (out[3] != 1.0 && out[3] != 0.0)
        return set(out[0] / out[3], out[1] / out[3], out[2] / out[3]);
    return set(out[0], out[1], out[2]);
}
