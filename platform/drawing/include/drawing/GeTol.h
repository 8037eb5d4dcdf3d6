#pragma once
// Geometric tolerances and the global tolerance that comparisons use by default.
#include "drawing/DrawingExport.h"

class DRAWING_API OdGeTol
{
public:
    OdGeTol(double tolerance = 1.0e-10) : m_equalPoint(tolerance), m_equalVector(tolerance) {}
    OdGeTol(double equalPoint, double equalVector) : m_equalPoint(equalPoint), m_equalVector(equalVector) {}
    double equalPoint() const { return m_equalPoint; }
    double equalVector() const { return m_equalVector; }
    void setEqualPoint(double tolerance) { m_equalPoint = tolerance; }
    void setEqualVector(double tolerance) { m_equalVector = tolerance; }

private:
    double m_equalPoint;
    double m_equalVector;
};

struct DRAWING_API OdGeContext
{
    static OdGeTol gTol;
    static OdGeTol gZeroTol;
};

// Pi and its multiples as the SDK's geometry uses them.
constexpr double OdaPI = 3.14159265358979323846;
constexpr double OdaPI2 = OdaPI / 2.0;
constexpr double Oda2PI = OdaPI * 2.0;
