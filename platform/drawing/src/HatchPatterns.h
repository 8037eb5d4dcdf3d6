#pragma once
// The predefined hatch patterns this SDK knows, in metric units.
#include "drawing/DbHatch.h"

// False for a name it does not know; "SOLID" gives an empty pattern.
bool predefinedHatchPattern(const OdString& name, OdHatchPattern& pattern);
