/*
 * Wraps one ON_3dPoint as ON_Geometry so a single point can be handled like other geometry. Its
 * bounding box is the degenerate box that runs from the point to itself.
 */
#pragma once
// A point as a geometry object.
#include "opennurbs/Object.h"

class ON_CLASS ON_Point : public ON_Geometry
{
public:
    ON_3dPoint point;

    ON_Point() = default;
    ON_Point(const ON_3dPoint& p) : point(p) {}
    ON_Point(double x, double y, double z) : point(x, y, z) {}
    ON_Point& operator=(const ON_3dPoint& p)
    {
        point = p;
        return *this;
    }

    bool IsValid(ON_TextLog* text_log = nullptr) const override;
    int Dimension() const override { return 3; }
    ON_BoundingBox BoundingBox() const override { return {point, point}; }
};
