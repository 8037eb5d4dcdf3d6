/*
 * Maps t to its fraction along the interval, 0 at m_t[0] and 1 at m_t[1]; points outside give
 * fractions outside [0,1]. A zero-length interval maps only its own end to 0 and everything else
 * to ON_UNSET_VALUE, as it does for invalid input.
 */
#include "opennurbs/Interval.h"

double ON_Interval::NormalizedParameterAt(double t) const
{
    if (!IsValid() || !ON_IsValid(t))
        return ON_UNSET_VALUE;
    const double length = Length();
    if (length == 0.0)
        return t == m_t[0] ? 0.0 : ON_UNSET_VALUE;
    return (t - m_t[0]) / length;
}
