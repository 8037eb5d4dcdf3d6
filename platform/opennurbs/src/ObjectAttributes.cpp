/*
 * Default resets every field to a default-constructed copy; IsValid checks only for a non-negative
 * layer index.
 */
#include "opennurbs/ObjectAttributes.h"

void ON_3dmObjectAttributes::Default()
{
    *this = ON_3dmObjectAttributes();
}

bool ON_3dmObjectAttributes::IsValid(ON_TextLog*) const
{
    return m_layer_index >= 0;
}
