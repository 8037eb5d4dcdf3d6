/*
 * Transforms a box by mapping its eight corners and taking their bounds, so a rotated box grows to
 * enclose the turned corners; an invalid box stays invalid.
 */
#include "drawing/GeExtents3d.h"

void OdGeExtents3d::transformBy(const OdGeMatrix3d& matrix)
{
    if (!m_valid)
        return;
    const OdGePoint3d lo = m_min, hi = m_max;
    m_valid = false;
    for (int i = 0; i < 8; ++i)
    {
        OdGePoint3d corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
        addPoint(corner.transformBy(matrix));
    }
}
