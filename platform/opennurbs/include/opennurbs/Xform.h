#pragma once
// 4 x 4 transformation, m_xform[row][column]; translation in the last column.
#include "opennurbs/Points.h"

class ON_CLASS ON_Xform
{
public:
    double m_xform[4][4];

    // The identity.
    ON_Xform();
    // Diagonal matrix with d in rows 0 to 2 and 1 in row 3 (d = 0 gives the zero matrix but
    // for m_xform[3][3] = 1).
    explicit ON_Xform(double d);
    explicit ON_Xform(const double m[4][4]);

    double* operator[](int i) { return m_xform[i]; }
    const double* operator[](int i) const { return m_xform[i]; }

    void Identity();
    void Zero();
    bool IsIdentity(double tolerance = 0.0) const;
    bool IsValid() const;
    void Translation(const ON_3dVector& delta);
    void Scale(double s);
    // Rotation by `angle` radians about the axis through `center`.
    void Rotation(double angle, ON_3dVector axis, const ON_3dPoint& center);
    void Transpose();

    ON_Xform operator*(const ON_Xform& rhs) const;
    // Applies the matrix to a point, dividing by the homogeneous coordinate.
    ON_3dPoint operator*(const ON_3dPoint& p) const;
    bool operator==(const ON_Xform& other) const;
    bool operator!=(const ON_Xform& other) const { return !(*this == other); }
};
