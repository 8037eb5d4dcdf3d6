/*
 * Groups shared enumerations in one class so their values are written as ON::name;
 * ObjectColorSource turns a stored integer back into an enum value.
 */
#pragma once
// Enumerations shared by the geometry classes.
#include "opennurbs/Export.h"

class ON_CLASS ON
{
public:
    // Where an object takes its display colour from; ON_3dmObjectAttributes starts at
    // color_from_layer.
    enum object_color_source
    {
        color_from_layer = 0,
        color_from_object = 1,
        color_from_material = 2,
        color_from_parent = 3
    };
    // Out-of-range values map to color_from_layer.
    static object_color_source ObjectColorSource(int i);

    enum eAnnotationType
    {
        dtNothing = 0,
        dtDimLinear = 1,
        dtDimAligned = 2,
        dtDimAngular = 3,
        dtDimDiameter = 4,
        dtDimRadius = 5,
        dtLeader = 6,
        dtTextBlock = 7,
        dtDimOrdinate = 8
    };
    static eAnnotationType AnnotationType(int i);

    enum eTextDisplayMode
    {
        dtNormal = 0,
        dtHorizontal = 1,
        dtAboveLine = 2,
        dtInLine = 3
    };
};
