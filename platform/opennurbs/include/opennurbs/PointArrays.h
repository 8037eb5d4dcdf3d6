/*
 * Wraps ON_SimpleArray in named point-array types. The 3d array adds a bounding box query and
 * conversion from a plain point array. The 2d array has only constructors, and the float array is
 * just an alias.
 */
#pragma once
// Arrays of points.
#include "opennurbs/Points.h"
#include "opennurbs/SimpleArray.h"

class ON_BoundingBox;

class ON_CLASS ON_3dPointArray : public ON_SimpleArray<ON_3dPoint>
{
public:
    ON_3dPointArray() = default;
    explicit ON_3dPointArray(int capacity) : ON_SimpleArray<ON_3dPoint>(capacity) {}
    ON_3dPointArray(const ON_SimpleArray<ON_3dPoint>& a) : ON_SimpleArray<ON_3dPoint>(a) {}

    ON_BoundingBox BoundingBox() const;
};

class ON_CLASS ON_2dPointArray : public ON_SimpleArray<ON_2dPoint>
{
public:
    ON_2dPointArray() = default;
    explicit ON_2dPointArray(int capacity) : ON_SimpleArray<ON_2dPoint>(capacity) {}
};

using ON_3fPointArray = ON_SimpleArray<ON_3fPoint>;
