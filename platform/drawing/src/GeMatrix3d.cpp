/*
 * Implements 4x4 transformation matrices stored as entry[row][column]. They act on column vectors,
 * with the translation in column 3. Products compose transforms with the right-hand matrix applied
 * first, and invert uses Gauss-Jordan elimination, throwing eInvalidInput for a singular matrix.
 * The setTo functions reset to identity before writing, and the static functions build each kind
 * of transform from a fresh identity. Plane matrices take their x axis from odgeArbitraryXAxis, so
 * each plane normal maps to one fixed pair of in-plane axes.
 */
#include "drawing/GeMatrix3d.h"

#include <cmath>
#include <utility>

#include "drawing/OdError.h"

// Picks a unit x axis perpendicular to the normal. Near the world z axis (|x| and |y| below 1/64)
// it crosses the y axis with the normal, else the z axis. For the normal (0,0,1) this gives
// (0,1,0)×(0,0,1) = (1,0,0).
OdGeVector3d odgeArbitraryXAxis(const OdGeVector3d& normal)
{
    const double limit = 1.0 / 64.0;
    const OdGeVector3d n = normal.normal();
    OdGeVector3d axis = (std::fabs(n.x) < limit && std::fabs(n.y) < limit)
                            ? OdGeVector3d::kYAxis.crossProduct(n)
                            : OdGeVector3d::kZAxis.crossProduct(n);
    return axis.normalize();
}

OdGeMatrix3d::OdGeMatrix3d()
{
    setToIdentity();
}

OdGeMatrix3d& OdGeMatrix3d::setToIdentity()
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            entry[r][c] = r == c ? 1.0 : 0.0;
    return *this;
}

// Each entry is a row times a column: (A * B) applied to p equals A applied to B p, so B acts
// first.
OdGeMatrix3d OdGeMatrix3d::operator*(const OdGeMatrix3d& other) const
{
    OdGeMatrix3d result;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
        {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k)
                sum += entry[r][k] * other.entry[k][c];
            result.entry[r][c] = sum;
        }
    return result;
}

OdGeMatrix3d& OdGeMatrix3d::operator*=(const OdGeMatrix3d& other)
{
    return *this = *this * other;
}

// The left matrix acts after the current transform.
OdGeMatrix3d& OdGeMatrix3d::preMultBy(const OdGeMatrix3d& left)
{
    return *this = left * *this;
}

// The right matrix acts before the current transform.
OdGeMatrix3d& OdGeMatrix3d::postMultBy(const OdGeMatrix3d& right)
{
    return *this = *this * right;
}

OdGeMatrix3d& OdGeMatrix3d::setToProduct(const OdGeMatrix3d& left, const OdGeMatrix3d& right)
{
    return *this = left * right;
}

OdGeMatrix3d& OdGeMatrix3d::invert()
{
    // Gauss-Jordan elimination with partial pivoting.
    double a[4][8];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
        {
            a[r][c] = entry[r][c];
            a[r][c + 4] = r == c ? 1.0 : 0.0;
        }
    for (int col = 0; col < 4; ++col)
    {
        int pivot = col;
        for (int r = col + 1; r < 4; ++r)
            if (std::fabs(a[r][col]) > std::fabs(a[pivot][col]))
                pivot = r;
        // A pivot below 1e-300 or not finite throws eInvalidInput. Entries are written only after
        // the loop, so the matrix is left unchanged.
        if (std::fabs(a[pivot][col]) < 1.0e-300 || !std::isfinite(a[pivot][col]))
            throw OdError(eInvalidInput);
        if (pivot != col)
            for (int c = 0; c < 8; ++c)
                std::swap(a[pivot][c], a[col][c]);
        const double p = a[col][col];
        for (int c = 0; c < 8; ++c)
            a[col][c] /= p;
        for (int r = 0; r < 4; ++r)
        {
            if (r == col)
                continue;
            const double f = a[r][col];
            // Rows that already hold zero in this column need no elimination.
            if (f != 0.0)
                for (int c = 0; c < 8; ++c)
                    a[r][c] -= f * a[col][c];
        }
    }
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            entry[r][c] = a[r][c + 4];
    return *this;
}

OdGeMatrix3d OdGeMatrix3d::inverse() const
{
    return OdGeMatrix3d(*this).invert();
}

bool OdGeMatrix3d::isSingular(const OdGeTol& tol) const
{
    // The determinant is compared with the absolute equalPoint tolerance, so the result depends on
    // scale: a uniform scaling by 0.001 has determinant 1e-9.
    return std::fabs(det()) <= tol.equalPoint();
}

OdGeMatrix3d& OdGeMatrix3d::transposeIt()
{
    // Swaps over the whole 4x4 matrix, translation row and column included.
    for (int r = 0; r < 4; ++r)
        for (int c = r + 1; c < 4; ++c)
            std::swap(entry[r][c], entry[c][r]);
    return *this;
}

OdGeMatrix3d OdGeMatrix3d::transpose() const
{
    return OdGeMatrix3d(*this).transposeIt();
}

double OdGeMatrix3d::det() const
{
    const double(&m)[4][4] = entry;
    double result = 0.0;
    for (int c = 0; c < 4; ++c)
    {
        // Cofactor expansion along the first row.
        double minor[3][3];
        for (int r = 1; r < 4; ++r)
            for (int cc = 0, k = 0; cc < 4; ++cc)
                if (cc != c)
                    minor[r - 1][k++] = m[r][cc];
        const double d = minor[0][0] * (minor[1][1] * minor[2][2] - minor[1][2] * minor[2][1]) -
                         minor[0][1] * (minor[1][0] * minor[2][2] - minor[1][2] * minor[2][0]) +
                         minor[0][2] * (minor[1][0] * minor[2][1] - minor[1][1] * minor[2][0]);
        // The signs alternate +, -, +, - along the first row.
        result += (c % 2 == 0 ? 1.0 : -1.0) * m[0][c] * d;
    }
    return result;
}

bool OdGeMatrix3d::isEqualTo(const OdGeMatrix3d& other, const OdGeTol& tol) const
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (std::fabs(entry[r][c] - other.entry[r][c]) > tol.equalVector())
                return false;
    return true;
}

bool OdGeMatrix3d::isUniScaledOrtho(const OdGeTol& tol) const
{
    // Requires the three columns of the linear part to have the same length s within a tolerance
    // relative to s, and pairwise dot products within that tolerance times s. A rotation scaled by
    // 2 has lengths 2 and dot products 0. A near-zero x column returns false.
    const OdGeVector3d x(entry[0][0], entry[1][0], entry[2][0]);
    const OdGeVector3d y(entry[0][1], entry[1][1], entry[2][1]);
    const OdGeVector3d z(entry[0][2], entry[1][2], entry[2][2]);
    const double s = x.length();
    if (s <= tol.equalVector())
        return false;
    const double relative = tol.equalVector() * s;
    return std::fabs(y.length() - s) <= relative && std::fabs(z.length() - s) <= relative &&
           std::fabs(x.dotProduct(y)) <= relative * s && std::fabs(x.dotProduct(z)) <= relative * s &&
           std::fabs(y.dotProduct(z)) <= relative * s;
}

double OdGeMatrix3d::scale() const
{
    // Takes the largest column length of the linear part: scaling by (2, 3, 4) gives 4.
    double result = 0.0;
    for (int c = 0; c < 3; ++c)
    {
        const double len = OdGeVector3d(entry[0][c], entry[1][c], entry[2][c]).length();
        if (len > result)
            result = len;
    }
    return result;
}

OdGeMatrix3d& OdGeMatrix3d::setTranslation(const OdGeVector3d& v)
{
    // Writes the translation column only and keeps the linear part.
    entry[0][3] = v.x;
    entry[1][3] = v.y;
    entry[2][3] = v.z;
    return *this;
}

OdGeMatrix3d& OdGeMatrix3d::setCoordSystem(const OdGePoint3d& origin, const OdGeVector3d& xAxis,
                                           const OdGeVector3d& yAxis, const OdGeVector3d& zAxis)
{
    // The axes are written as given, without normalising them or checking that they are
    // perpendicular.
    setToIdentity();
    for (int r = 0; r < 3; ++r)
    {
        entry[r][0] = xAxis[static_cast<unsigned int>(r)];
        entry[r][1] = yAxis[static_cast<unsigned int>(r)];
        entry[r][2] = zAxis[static_cast<unsigned int>(r)];
        entry[r][3] = origin[static_cast<unsigned int>(r)];
    }
    return *this;
}

void OdGeMatrix3d::getCoordSystem(OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis,
                                  OdGeVector3d& zAxis) const
{
    origin.set(entry[0][3], entry[1][3], entry[2][3]);
    xAxis.set(entry[0][0], entry[1][0], entry[2][0]);
    yAxis.set(entry[0][1], entry[1][1], entry[2][1]);
    zAxis.set(entry[0][2], entry[1][2], entry[2][2]);
}

OdGeMatrix3d& OdGeMatrix3d::setToTranslation(const OdGeVector3d& v)
{
    setToIdentity();
    return setTranslation(v);
}

OdGeMatrix3d& OdGeMatrix3d::setToRotation(double angle, const OdGeVector3d& axis, const OdGePoint3d& center)
{
    // Axis-angle rotation about the normalised axis, turning by the right-hand rule for a positive
    // angle.
    const OdGeVector3d u = axis.normal();
    const double c = std::cos(angle), s = std::sin(angle), t = 1.0 - c;
    setToIdentity();
    entry[0][0] = t * u.x * u.x + c;
    entry[0][1] = t * u.x * u.y - s * u.z;
    entry[0][2] = t * u.x * u.z + s * u.y;
    entry[1][0] = t * u.x * u.y + s * u.z;
    entry[1][1] = t * u.y * u.y + c;
    entry[1][2] = t * u.y * u.z - s * u.x;
    entry[2][0] = t * u.x * u.z - s * u.y;
    entry[2][1] = t * u.y * u.z + s * u.x;
    entry[2][2] = t * u.z * u.z + c;
    // Keep the centre fixed: p' = R (p - c) + c.
    OdGeVector3d rc = center.asVector();
    // The translation is still zero here from setToIdentity, so this applies the rotation alone to
    // the centre.
    rc.transformBy(*this);
    return setTranslation(center.asVector() - rc);
}

OdGeMatrix3d& OdGeMatrix3d::setToScaling(double scale, const OdGePoint3d& center)
{
    return setToScaling(OdGeScale3d(scale), center);
}

OdGeMatrix3d& OdGeMatrix3d::setToScaling(const OdGeScale3d& scale, const OdGePoint3d& center)
{
    setToIdentity();
    entry[0][0] = scale.sx;
    entry[1][1] = scale.sy;
    entry[2][2] = scale.sz;
    // Scaling by 2 about (1,0,0) gives the translation (-1,0,0), so (1,0,0) maps to 2 - 1 = 1 and
    // stays fixed.
    return setTranslation(
        OdGeVector3d(center.x * (1.0 - scale.sx), center.y * (1.0 - scale.sy), center.z * (1.0 - scale.sz)));
}

OdGeMatrix3d& OdGeMatrix3d::setToPlaneToWorld(const OdGeVector3d& normal)
{
    const OdGeVector3d z = normal.normal();
    const OdGeVector3d x = odgeArbitraryXAxis(z);
    // z × x makes a right-handed system with z along the normal.
    const OdGeVector3d y = z.crossProduct(x).normal();
    return setCoordSystem(OdGePoint3d::kOrigin, x, y, z);
}

OdGeMatrix3d& OdGeMatrix3d::setToWorldToPlane(const OdGeVector3d& normal)
{
    // The plane's axes are orthonormal, so the inverse is the transpose.
    setToPlaneToWorld(normal);
    // The origin is zero, so the transposed matrix carries no translation either.
    return transposeIt();
}

OdGeMatrix3d OdGeMatrix3d::translation(const OdGeVector3d& v)
{
    // The static builders start from a default-constructed identity matrix.
    return OdGeMatrix3d().setToTranslation(v);
}

OdGeMatrix3d OdGeMatrix3d::rotation(double angle, const OdGeVector3d& axis, const OdGePoint3d& center)
{
    return OdGeMatrix3d().setToRotation(angle, axis, center);
}

OdGeMatrix3d OdGeMatrix3d::scaling(double scale, const OdGePoint3d& center)
{
    return OdGeMatrix3d().setToScaling(scale, center);
}

OdGeMatrix3d OdGeMatrix3d::scaling(const OdGeScale3d& scale, const OdGePoint3d& center)
{
    return OdGeMatrix3d().setToScaling(scale, center);
}

OdGeMatrix3d OdGeMatrix3d::planeToWorld(const OdGeVector3d& normal)
{
    return OdGeMatrix3d().setToPlaneToWorld(normal);
}

OdGeMatrix3d OdGeMatrix3d::worldToPlane(const OdGeVector3d& normal)
{
    return OdGeMatrix3d().setToWorldToPlane(normal);
}
