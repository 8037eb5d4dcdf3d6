/*
 * Turns raw integers into enum values: unknown colour sources fall back to the layer colour, and
 * out-of-range annotation types fall back to dtNothing.
 */
#include "opennurbs/ON.h"

ON::object_color_source ON::ObjectColorSource(int i)
{
    switch (i)
    {
    case color_from_object:
        return color_from_object;
    case color_from_material:
        return color_from_material;
    case color_from_parent:
        return color_from_parent;
    default:
        return color_from_layer;
    }
}

ON::eAnnotationType ON::AnnotationType(int i)
{
    return (i >= dtNothing && i <= dtDimOrdinate) ? static_cast<eAnnotationType>(i) : dtNothing;
}
