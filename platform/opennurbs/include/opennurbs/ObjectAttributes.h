#pragma once
// Display and identity attributes of one object.
#include "opennurbs/Color.h"
#include "opennurbs/ON.h"
#include "opennurbs/Object.h"
#include "opennurbs/UUID.h"
#include "opennurbs/wString.h"

class ON_CLASS ON_3dmObjectAttributes : public ON_Object
{
public:
    ON_UUID m_uuid;    // nil
    ON_wString m_name; // object name, empty
    ON_wString m_url;  // URL string, empty
    int m_layer_index = 0;
    int m_linetype_index = -1; // continuous
    int m_material_index = -1; // none
    ON_Color m_color;          // black
    ON_Color m_plot_color;     // black
    int m_display_order = 0;
    double m_plot_weight_mm = 0.0;
    int m_wire_density = 1;

    ON_3dmObjectAttributes() = default;

    // Back to the defaults above, colour from layer.
    void Default();
    bool IsValid(ON_TextLog* text_log = nullptr) const override;

    ON::object_color_source ColorSource() const { return m_color_source; }
    void SetColorSource(ON::object_color_source source) { m_color_source = source; }

private:
    ON::object_color_source m_color_source = ON::color_from_layer;
};
