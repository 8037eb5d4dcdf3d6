/*
 * Converts between file degrees and drawing radians. DegreesForFile starts from the plain quotient
 * and, if that does not map back exactly, tries the doubles up to four steps on each side. It
 * returns the first one that RadiansFromFile turns back into the same radians.
 */
#include "entities/Angles.h"

#include <cmath>

namespace dxf::detail
{
namespace
{
constexpr double kPi = 3.14159265358979323846;
constexpr double kRadiansPerDegree = kPi / 180.0;
// Neighbours tried on each side; a handful always suffices where a match exists.
constexpr int kSearchSteps = 4;
} // namespace

double RadiansFromFile(double degrees)
{
    return degrees * kRadiansPerDegree;
}

double DegreesForFile(double radians)
{
    const double nearest = radians / kRadiansPerDegree;
    // An infinite or NaN quotient, or one that already maps back exactly, needs no search.
    if (!std::isfinite(nearest) || RadiansFromFile(nearest) == radians)
        return nearest;
    double below = nearest;
    double above = nearest;
    for (int step = 0; step < kSearchSteps; ++step)
    {
        below = std::nextafter(below, -INFINITY);
        above = std::nextafter(above, INFINITY);
        if (RadiansFromFile(below) == radians)
            return below;
        if (RadiansFromFile(above) == radians)
            return above;
    }
    return nearest;
}
} // namespace dxf::detail
