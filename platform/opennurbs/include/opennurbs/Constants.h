#pragma once
// Numeric constants shared by every geometry value.
#include <cmath>

#include "opennurbs/Export.h"

inline constexpr double ON_EPSILON = 2.2204460492503131e-16;       // 2^-52
inline constexpr double ON_SQRT_EPSILON = 1.490116119385000000e-8; // sqrt(ON_EPSILON), rounded
inline constexpr double ON_ZERO_TOLERANCE = 1.0e-12;
// Marks a double that was never set; a value equal to it is not valid.
inline constexpr double ON_UNSET_VALUE = -1.23432101234321e+308;
inline constexpr float ON_UNSET_FLOAT = -1.234321e+38f;
inline constexpr double ON_PI = 3.141592653589793238462643;
inline constexpr double ON_2PI = 2.0 * ON_PI;
inline constexpr double ON_DEGREES_TO_RADIANS = ON_PI / 180.0;

// A coordinate is valid when it is finite and not the unset value.
inline bool ON_IsValid(double x)
{
    return x != ON_UNSET_VALUE && std::isfinite(x);
}
inline bool ON_IsValidFloat(float x)
{
    return x != ON_UNSET_FLOAT && std::isfinite(x);
}
