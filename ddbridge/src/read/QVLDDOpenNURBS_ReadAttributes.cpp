// Colour and layer of an entity as openNURBS object attributes, and back to a host colour.
#include "DrawingSdk.h"
#include "QVLDD.h"
#include "QVLDDOpenNURBS.h"

ON_3dmObjectAttributes QVLDDOpenNURBS::GetON_3dmObjectAttributes(OdSmartPtr<OdDbEntity> entity)
{
    ON_3dmObjectAttributes attributes;
    attributes.Default();

    const OdCmColor colour = entity->color();
    switch (colour.colorMethod())
    {
    case OdCmEntityColor::kByLayer:
        attributes.SetColorSource(ON::color_from_layer);
        break;
    case OdCmEntityColor::kByBlock:
        attributes.SetColorSource(ON::color_from_parent);
        break;
    case OdCmEntityColor::kByColor:
    case OdCmEntityColor::kByACI:
        // An index colour comes back as the RGB value the host reports for it.
        attributes.SetColorSource(ON::color_from_object);
        attributes.m_color = ON_Color(colour.red(), colour.green(), colour.blue());
        break;
    default:
        break;
    }

    // The layer name travels in the URL string: the object name stays free for the caller.
    attributes.m_url = ON_wString(QVLDD::GetCString(entity->layer()).GetString());
    return attributes;
}

OdCmColor QVLDDOpenNURBS::GetOdCmColor(const ON_3dmObjectAttributes& attributes)
{
    OdCmColor colour;
    switch (attributes.ColorSource())
    {
    case ON::color_from_layer:
    case ON::color_from_material:
        colour.setColorMethod(OdCmEntityColor::kByLayer);
        break;
    case ON::color_from_object:
    {
        const ON_Color& rgb = attributes.m_color;
        colour.setColorMethod(OdCmEntityColor::kByColor);
        colour.setRGB(static_cast<OdUInt8>(rgb.Red()), static_cast<OdUInt8>(rgb.Green()),
                      static_cast<OdUInt8>(rgb.Blue()));
        break;
    }
    case ON::color_from_parent:
        // The colour source that a colour by block reads as: give it back by block.
        colour = OdCmColor(OdCmEntityColor::kByBlock);
        break;
    default:
        break;
    }
    return colour;
}
