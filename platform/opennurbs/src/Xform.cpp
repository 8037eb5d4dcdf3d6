/*
 * Implements a 4x4 homogeneous matrix stored row by row in m_xform and applied to column vectors.
 * Translation sits in the last column. Applying the matrix to a point divides by the resulting w
 * unless w is zero.
 */
#include "opennurbs/Xform.h"

#include <cmath>
#include <cstring>
#include <utility>

ON_Xform::ON_Xform()
{
    Identity();
}

ON_Xform::ON_Xform(double d)
{
    Zero();
    // This builds a diagonal scale with m[3][3] kept at 1. operator* starts from ON_Xform(0.0)
    // only as storage and overwrites every entry.
    m_xform[0][0] = m_xform[1][1] = m_xform[2][2] = d;
    m_xform[3][3] = 1.0;
}

ON_Xform::ON_Xform(const double m[4][4])
{
    std::memcpy(m_xform, m, sizeof(m_xform));
}

void ON_Xform::Identity()
{
    Zero();
    m_xform[0][0] = m_xform[1][1] = m_xform[2][2] = m_xform[3][3] = 1.0;
}

void ON_Xform::Zero()
{
    std::memset(m_xform, 0, sizeof(m_xform));
}

bool ON_Xform::IsIdentity(double tolerance) const
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (std::fabs(m_xform[r][c] - (r == c ? 1.0 : 0.0)) > tolerance)
                return false;
    return true;
}

bool ON_Xform::IsValid() const
{
    for (const auto& row : m_xform)
        for (double v : row)
            if (!ON_IsValid(v))
                return false;
    return true;
}

void ON_Xform::Translation(const ON_3dVector& delta)
{
    Identity();
    m_xform[0][3] = delta.x;
    m_xform[1][3] = delta.y;
    m_xform[2][3] = delta.z;
}

void ON_Xform::Scale(double s)
{
    *this = ON_Xform(s);
}

void ON_Xform::Rotation(double angle, ON_3dVector axis, const ON_3dPoint& center)
{
    Identity();
    // A zero or invalid axis leaves the identity in place.
    if (!axis.Unitize())
        return;
    const double c = std::cos(angle), s = std::sin(angle), t = 1.0 - c;
    const double x = axis.x, y = axis.y, z = axis.z;
    // This is Rodrigues' rotation matrix for the unit axis. A positive angle turns
    // counterclockwise when viewed looking down from the axis tip.
    const double r[3][3] = {{t * x * x + c, t * x * y - s * z, t * x * z + s * y},
                            {t * x * y + s * z, t * y * y + c, t * y * z - s * x},
                            {t * x * z - s * y, t * y * z + s * x, t * z * z + c}};
    const double p[3] = {center.x, center.y, center.z};
    for (int i = 0; i < 3; ++i)
    {
        double moved = 0.0;
        for (int j = 0; j < 3; ++j)
        {
            m_xform[i][j] = r[i][j];
            moved += r[i][j] * p[j];
        }
        // The translation p - R*p keeps the centre fixed. For example, a 90 degree turn about z
        // around (1,0,0) gives R*p=(0,1,0) and translation (1,-1,0), so the centre maps to itself.
        m_xform[i][3] = p[i] - moved;
    }
}

void ON_Xform::Transpose()
{
    for (int r = 0; r < 4; ++r)
        for (int c = r + 1; c < 4; ++c)
            std::swap(m_xform[r][c], m_xform[c][r]);
}

ON_Xform ON_Xform::operator*(const ON_Xform& rhs) const
{
    ON_Xform product(0.0);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
        {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k)
                sum += m_xform[r][k] * rhs.m_xform[k][c];
            product.m_xform[r][c] = sum;
        }
    return product;
}

ON_3dPoint ON_Xform::operator*(const ON_3dPoint& p) const
{
    const double v[4] = {p.x, p.y, p.z, 1.0};
    double r[4];
    for (int i = 0; i < 4; ++i)
        r[i] = m_xform[i][0] * v[0] + m_xform[i][1] * v[1] + m_xform[i][2] * v[2] + m_xform[i][3] * v[3];
    // When w is zero, the coordinates are returned without division.
    const double w = (r[3] != 0.0) ? 1.0 / r[3] : 1.0;
    return {r[0] * w, r[1] * w, r[2] * w};
}

bool ON_Xform::operator==(const ON_Xform& other) const
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (m_xform[r][c] != other.m_xform[r][c])
                return false;
    return true;
}
