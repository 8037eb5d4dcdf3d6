/*
 * The box keeps two corners and a validity flag. Default construction leaves it invalid; the first
 * addPoint puts both corners on that point, and later points widen them.
 */
#pragma once
// An axis-aligned box; empty until a point is added.
#include <algorithm>

#include "drawing/GeMatrix3d.h"

class DRAWING_API OdGeExtents3d
{
public:
    OdGeExtents3d() = default;
    // Nothing reorders the corners here or in set, so callers must pass a minimum no larger than
    // the maximum on every axis.
    OdGeExtents3d(const OdGePoint3d& minPoint, const OdGePoint3d& maxPoint)
        : m_min(minPoint), m_max(maxPoint), m_valid(true)
    {
    }

    const OdGePoint3d& minPoint() const { return m_min; }
    const OdGePoint3d& maxPoint() const { return m_max; }
    bool isValidExtents() const { return m_valid; }
    void set(const OdGePoint3d& minPoint, const OdGePoint3d& maxPoint)
    {
        m_min = minPoint;
        m_max = maxPoint;
        m_valid = true;
    }
    OdGeExtents3d& addPoint(const OdGePoint3d& p)
    {
        if (!m_valid)
        {
            m_min = m_max = p;
            m_valid = true;
        }
        else
        {
            // Each axis widens separately: the box (0,0,0)-(1,1,1) plus the point (2,-1,0) gives
            // (0,-1,0)-(2,1,1).
            m_min.set(std::min(m_min.x, p.x), std::min(m_min.y, p.y), std::min(m_min.z, p.z));
            m_max.set(std::max(m_max.x, p.x), std::max(m_max.y, p.y), std::max(m_max.z, p.z));
        }
        return *this;
    }
    OdGeExtents3d& addExt(const OdGeExtents3d& other)
    {
        // An invalid box adds nothing, so merging an empty box leaves this one as it was.
        if (other.m_valid)
        {
            addPoint(other.m_min);
            addPoint(other.m_max);
        }
        return *this;
    }
    // The box around the eight transformed corners.
    void transformBy(const OdGeMatrix3d& matrix);

private:
    OdGePoint3d m_min;
    OdGePoint3d m_max;
    bool m_valid = false;
};
