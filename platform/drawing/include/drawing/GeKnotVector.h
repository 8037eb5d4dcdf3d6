/*
 * Wraps an array of knot values together with a tolerance, which defaults to 1e-9 in every
 * constructor. Int sizes and indexes are cast to the array's unsigned ones.
 */
#pragma once
// The knot vector of a NURBS curve.
#include "drawing/GeTol.h"
#include "drawing/OdArray.h"

class DRAWING_API OdGeKnotVector
{
public:
    explicit OdGeKnotVector(double tolerance = 1.0e-9) : m_tolerance(tolerance) {}
    OdGeKnotVector(int size, const double* knots, double tolerance = 1.0e-9);
    OdGeKnotVector(const OdGeDoubleArray& knots, double tolerance = 1.0e-9)
        : m_knots(knots), m_tolerance(tolerance)
    {
    }

    int length() const { return static_cast<int>(m_knots.length()); }
    // This is the same count as length(), the number of stored knots.
    int logicalLength() const { return length(); }
    bool isEmpty() const { return m_knots.isEmpty(); }
    double operator[](int i) const { return m_knots[static_cast<unsigned int>(i)]; }
    double& operator[](int i) { return m_knots[static_cast<unsigned int>(i)]; }
    const double* getPtr() const { return m_knots.getPtr(); }
    const OdGeDoubleArray& getArray() const { return m_knots; }
    // The parameter range runs from the first knot to the last; for example, the knots
    // 0,0,0,1,2,2,2 give 0 to 2.
    double startParam() const { return m_knots.first(); }
    double endParam() const { return m_knots.last(); }
    double tolerance() const { return m_tolerance; }
    // Returns *this so that setters can be chained; the knots themselves are untouched.
    OdGeKnotVector& setTolerance(double tolerance)
    {
        m_tolerance = tolerance;
        return *this;
    }
    OdGeKnotVector& set(int size, const double* knots, double tolerance = 1.0e-9);
    int append(double knot) { return static_cast<int>(m_knots.append(knot)); }
    // Only the stored knot count changes here; the tolerance is kept.
    OdGeKnotVector& setLogicalLength(int size)
    {
        m_knots.setLogicalLength(static_cast<unsigned int>(size));
        return *this;
    }
    // True when no knot is smaller than the one before it.
    bool isNonDecreasing() const;

private:
    OdGeDoubleArray m_knots;
    double m_tolerance;
};
