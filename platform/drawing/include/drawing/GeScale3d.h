/*
 * Holds three per-axis scale factors, all 1 by default, and compares them using the tolerance's
 * equalVector rather than equalPoint.
 */
#pragma once
// Scale factors along x, y and z.
#include <cmath>

#include "drawing/DrawingExport.h"
#include "drawing/GeTol.h"

class DRAWING_API OdGeScale3d
{
public:
    double sx = 1.0;
    double sy = 1.0;
    double sz = 1.0;

    OdGeScale3d() = default;
    explicit OdGeScale3d(double s) : sx(s), sy(s), sz(s) {}
    OdGeScale3d(double x, double y, double z) : sx(x), sy(y), sz(z) {}

    static const OdGeScale3d kIdentity;

    bool isProportional(const OdGeTol& tol = OdGeContext::gTol) const
    {
        // Compares sx with each of the other two, so sy and sz may differ from each other by up to
        // twice the tolerance and still pass.
        return std::fabs(sx - sy) <= tol.equalVector() && std::fabs(sx - sz) <= tol.equalVector();
    }
    bool isEqualTo(const OdGeScale3d& s, const OdGeTol& tol = OdGeContext::gTol) const
    {
        return std::fabs(sx - s.sx) <= tol.equalVector() && std::fabs(sy - s.sy) <= tol.equalVector() &&
               std::fabs(sz - s.sz) <= tol.equalVector();
    }
    bool operator==(const OdGeScale3d& s) const { return isEqualTo(s); }
};
