/*
 * Holds knot values with a tolerance; set copies size values, or none when knots is null, and
 * isNonDecreasing checks their order.
 */
#include "drawing/GeKnotVector.h"

OdGeKnotVector::OdGeKnotVector(int size, const double* knots, double tolerance) : m_tolerance(tolerance)
{
    set(size, knots, tolerance);
}

OdGeKnotVector& OdGeKnotVector::set(int size, const double* knots, double tolerance)
{
    m_knots.clear();
    m_tolerance = tolerance;
    for (int i = 0; knots && i < size; ++i)
        m_knots.append(knots[i]);
    return *this;
}

bool OdGeKnotVector::isNonDecreasing() const
{
    for (unsigned int i = 1; i < m_knots.length(); ++i)
    {
        // The test is written negated so that a NaN knot also fails it.
        if (!(m_knots[i] >= m_knots[i - 1]))
            return false;
    }
    return true;
}
