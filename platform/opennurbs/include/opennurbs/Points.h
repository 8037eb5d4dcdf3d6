/*
 * Defines small coordinate types: 2d and 3d points and vectors in double precision, a homogeneous
 * 4d point, and single-precision types for mesh vertices. Points and vectors are kept as separate
 * types, so point minus point gives a vector, point plus vector gives a point, and vector times
 * vector is the dot product; point sums and scalings exist only for affine combinations.
 * Conversions that lose precision or meaning (3d to 3f, vector to point, 4d to 3d) are explicit,
 * while the exact widening from 3f to 3d is implicit. Members that need complete types are defined
 * inline after all the classes.
 */
#pragma once
// Points and vectors in double and single precision, and their arithmetic.
// Default construction gives the zero point / vector.
#include "opennurbs/Constants.h"
#include "opennurbs/Export.h"

// These forward declarations let ON_3dPoint name these types before they are defined; the bodies
// that need them follow the class definitions.
class ON_3dVector;
class ON_3fPoint;
class ON_4dPoint;
class ON_Xform;

class ON_CLASS ON_2dPoint
{
public:
    double x = 0.0, y = 0.0;

    ON_2dPoint() = default;
    ON_2dPoint(double x_, double y_) : x(x_), y(y_) {}

    // Index 0 selects x and any other index selects y; no range test is made.
    double& operator[](int i) { return i == 0 ? x : y; }
    double operator[](int i) const { return i == 0 ? x : y; }
    bool IsValid() const { return ON_IsValid(x) && ON_IsValid(y); }
    double DistanceTo(const ON_2dPoint& p) const;
    // Exact comparison with no tolerance, as for every point and vector type here.
    bool operator==(const ON_2dPoint& p) const { return x == p.x && y == p.y; }
    bool operator!=(const ON_2dPoint& p) const { return !(*this == p); }
};

class ON_CLASS ON_2dVector
{
public:
    double x = 0.0, y = 0.0;

    ON_2dVector() = default;
    ON_2dVector(double x_, double y_) : x(x_), y(y_) {}
    double Length() const;
};

class ON_CLASS ON_3dPoint
{
public:
    double x = 0.0, y = 0.0, z = 0.0;

    ON_3dPoint() = default;
    ON_3dPoint(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}
    // Implicit, so a float mesh vertex can be used wherever an ON_3dPoint is expected; widening
    // float to double is exact.
    ON_3dPoint(const ON_3fPoint& p);
    explicit ON_3dPoint(const ON_3dVector& v);
    // The Euclidean point (x/w, y/w, z/w); unset for w = 0.
    explicit ON_3dPoint(const ON_4dPoint& h);
    // Reads three consecutive doubles, so xyz must point to at least three values.
    explicit ON_3dPoint(const double* xyz) : x(xyz[0]), y(xyz[1]), z(xyz[2]) {}

    // 0 gives x, 1 gives y, and any other index gives z; no range test is made.
    double& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    double operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    // True when every coordinate is finite and not ON_UNSET_VALUE.
    bool IsValid() const { return ON_IsValid(x) && ON_IsValid(y) && ON_IsValid(z); }
    void Set(double x_, double y_, double z_) { x = x_, y = y_, z = z_; }
    double DistanceTo(const ON_3dPoint& p) const;
    // Largest absolute coordinate.
    double MaximumCoordinate() const;
    void Transform(const ON_Xform& xform);

    ON_3dPoint& operator+=(const ON_3dVector& v);
    ON_3dPoint& operator-=(const ON_3dVector& v);
    ON_3dPoint& operator*=(double s)
    {
        x *= s, y *= s, z *= s;
        return *this;
    }
    // Multiplies by the reciprocal, so s = 0 gives infinite coordinates, or NaN where a coordinate
    // is 0, and IsValid rejects both.
    ON_3dPoint& operator/=(double s) { return *this *= 1.0 / s; }
    // Two points that differ by one rounding step compare unequal; use DistanceTo for tests within
    // a tolerance.
    bool operator==(const ON_3dPoint& p) const { return x == p.x && y == p.y && z == p.z; }
    bool operator!=(const ON_3dPoint& p) const { return !(*this == p); }
};

class ON_CLASS ON_3dVector
{
public:
    double x = 0.0, y = 0.0, z = 0.0;

    ON_3dVector() = default;
    ON_3dVector(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}
    explicit ON_3dVector(const ON_3dPoint& p) : x(p.x), y(p.y), z(p.z) {}
    explicit ON_3dVector(const double* xyz) : x(xyz[0]), y(xyz[1]), z(xyz[2]) {}

    double& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    double operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    bool IsValid() const { return ON_IsValid(x) && ON_IsValid(y) && ON_IsValid(z); }
    void Set(double x_, double y_, double z_) { x = x_, y = y_, z = z_; }
    void Zero() { x = y = z = 0.0; }
    double Length() const;
    // Skips the square root that Length takes, so compare it with a squared tolerance.
    double LengthSquared() const { return x * x + y * y + z * z; }
    // Scales to length 1; false (vector unchanged) for a zero or invalid vector.
    bool Unitize();
    ON_3dVector UnitVector() const;
    // An exact test for zero, unlike IsTiny, which compares against a tolerance.
    bool IsZero() const { return x == 0.0 && y == 0.0 && z == 0.0; }
    bool IsTiny(double tiny_tol = ON_ZERO_TOLERANCE) const;
    bool IsUnitVector() const;
    double MaximumCoordinate() const;
    // Sets *this to a unit vector perpendicular to v, chosen by the arbitrary axis rule
    // documented at ON_Plane::CreateFromNormal; false for a zero v.
    bool PerpendicularTo(const ON_3dVector& v);
    void Reverse() { x = -x, y = -y, z = -z; }
    void Transform(const ON_Xform& xform);

    // Returns a reversed copy, whereas Reverse flips this vector in place.
    ON_3dVector operator-() const { return {-x, -y, -z}; }
    ON_3dVector& operator+=(const ON_3dVector& v)
    {
        x += v.x, y += v.y, z += v.z;
        return *this;
    }
    ON_3dVector& operator-=(const ON_3dVector& v)
    {
        x -= v.x, y -= v.y, z -= v.z;
        return *this;
    }
    ON_3dVector& operator*=(double s)
    {
        x *= s, y *= s, z *= s;
        return *this;
    }
    ON_3dVector& operator/=(double s) { return *this *= 1.0 / s; }
    bool operator==(const ON_3dVector& v) const { return x == v.x && y == v.y && z == v.z; }
    bool operator!=(const ON_3dVector& v) const { return !(*this == v); }
};

// Homogeneous point (x, y, z, w); the Euclidean point is (x/w, y/w, z/w).
class ON_CLASS ON_4dPoint
{
public:
    // w defaults to 1, so a default-constructed ON_4dPoint converts to the Euclidean origin
    // (0,0,0).
    double x = 0.0, y = 0.0, z = 0.0, w = 1.0;

    ON_4dPoint() = default;
    ON_4dPoint(double x_, double y_, double z_, double w_) : x(x_), y(y_), z(z_), w(w_) {}
    // The Euclidean point with weight 1.
    ON_4dPoint(const ON_3dPoint& p) : x(p.x), y(p.y), z(p.z), w(1.0) {}
    // Compares homogeneous coordinates exactly, so (1,1,1,1) and (2,2,2,2) are unequal even though
    // both stand for the Euclidean point (1,1,1).
    bool operator==(const ON_4dPoint& p) const { return x == p.x && y == p.y && z == p.z && w == p.w; }
};

// Single-precision point: the vertex positions of a mesh.
class ON_CLASS ON_3fPoint
{
public:
    float x = 0.0f, y = 0.0f, z = 0.0f;

    ON_3fPoint() = default;
    ON_3fPoint(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    // Rounds each coordinate to the nearest float.
    explicit ON_3fPoint(const ON_3dPoint& p)
        : x(static_cast<float>(p.x)), y(static_cast<float>(p.y)), z(static_cast<float>(p.z))
    {
    }
    // Rounds each coordinate like the explicit constructor. Because it is an assignment operator,
    // a double point can be stored into a float vertex with no cast.
    ON_3fPoint& operator=(const ON_3dPoint& p)
    {
        x = static_cast<float>(p.x), y = static_cast<float>(p.y), z = static_cast<float>(p.z);
        return *this;
    }
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    bool IsValid() const { return ON_IsValidFloat(x) && ON_IsValidFloat(y) && ON_IsValidFloat(z); }
    double DistanceTo(const ON_3fPoint& p) const;
    // Exact equality of the stored floats: the identity of mesh vertex positions.
    bool operator==(const ON_3fPoint& p) const { return x == p.x && y == p.y && z == p.z; }
    bool operator!=(const ON_3fPoint& p) const { return !(*this == p); }
};

class ON_CLASS ON_3fVector
{
public:
    float x = 0.0f, y = 0.0f, z = 0.0f;

    ON_3fVector() = default;
    ON_3fVector(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    explicit ON_3fVector(const ON_3dVector& v)
        : x(static_cast<float>(v.x)), y(static_cast<float>(v.y)), z(static_cast<float>(v.z))
    {
    }
};

class ON_CLASS ON_2fPoint
{
public:
    float x = 0.0f, y = 0.0f;

    ON_2fPoint() = default;
    ON_2fPoint(float x_, float y_) : x(x_), y(y_) {}
};

inline ON_3dPoint::ON_3dPoint(const ON_3fPoint& p) : x(p.x), y(p.y), z(p.z) {}
inline ON_3dPoint::ON_3dPoint(const ON_3dVector& v) : x(v.x), y(v.y), z(v.z) {}
// Worked case: (2, 4, 6, 2) gives (1, 2, 3). The same w test guards each coordinate, so either all
// three are divided or all three are unset.
inline ON_3dPoint::ON_3dPoint(const ON_4dPoint& h)
    : x(h.w != 0.0 ? h.x / h.w : ON_UNSET_VALUE), y(h.w != 0.0 ? h.y / h.w : ON_UNSET_VALUE),
      z(h.w != 0.0 ? h.z / h.w : ON_UNSET_VALUE)
{
}
inline ON_3dPoint& ON_3dPoint::operator+=(const ON_3dVector& v)
{
    x += v.x, y += v.y, z += v.z;
    return *this;
}
inline ON_3dPoint& ON_3dPoint::operator-=(const ON_3dVector& v)
{
    x -= v.x, y -= v.y, z -= v.z;
    return *this;
}

// Gives the vector from b to a: a = (3,1,0) and b = (1,1,0) give (2,0,0).
inline ON_3dVector operator-(const ON_3dPoint& a, const ON_3dPoint& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline ON_3dPoint operator+(const ON_3dPoint& p, const ON_3dVector& v)
{
    return {p.x + v.x, p.y + v.y, p.z + v.z};
}
inline ON_3dPoint operator-(const ON_3dPoint& p, const ON_3dVector& v)
{
    return {p.x - v.x, p.y - v.y, p.z - v.z};
}
// Sums and scalings of points serve affine combinations such as (a + b) * 0.5.
inline ON_3dPoint operator+(const ON_3dPoint& a, const ON_3dPoint& b)
{
    // Worked midpoint: (0,0,0) + (2,4,6) = (2,4,6), and multiplying by 0.5 gives (1,2,3).
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline ON_3dPoint operator*(const ON_3dPoint& p, double s)
{
    return {p.x * s, p.y * s, p.z * s};
}
inline ON_3dPoint operator*(double s, const ON_3dPoint& p)
{
    return p * s;
}
// Divides through the reciprocal, like operator/= on points.
inline ON_3dPoint operator/(const ON_3dPoint& p, double s)
{
    return p * (1.0 / s);
}
inline ON_3dVector operator+(const ON_3dVector& a, const ON_3dVector& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline ON_3dVector operator-(const ON_3dVector& a, const ON_3dVector& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline ON_3dVector operator*(const ON_3dVector& v, double s)
{
    return {v.x * s, v.y * s, v.z * s};
}
inline ON_3dVector operator*(double s, const ON_3dVector& v)
{
    return v * s;
}
inline ON_3dVector operator/(const ON_3dVector& v, double s)
{
    return v * (1.0 / s);
}
// The product of two vectors is their dot product, as in openNURBS.
inline double operator*(const ON_3dVector& a, const ON_3dVector& b)
{
    // Worked case: (1,2,3) * (4,5,6) = 4 + 10 + 18 = 32, and perpendicular vectors give 0.
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline double ON_DotProduct(const ON_3dVector& a, const ON_3dVector& b)
{
    return a * b;
}
// Right-handed: (1,0,0) x (0,1,0) = (0*0 - 0*1, 0*0 - 1*0, 1*1 - 0*0) = (0,0,1). Swapping the
// arguments negates the result.
inline ON_3dVector ON_CrossProduct(const ON_3dVector& a, const ON_3dVector& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Shared constant points and axes, declared extern here and defined once in the library.
ON_EXTERN_DECL const ON_3dPoint ON_origin;
ON_EXTERN_DECL const ON_3dPoint ON_UNSET_POINT;
ON_EXTERN_DECL const ON_3dVector ON_xaxis;
ON_EXTERN_DECL const ON_3dVector ON_yaxis;
ON_EXTERN_DECL const ON_3dVector ON_zaxis;
