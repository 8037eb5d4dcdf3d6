#pragma once
// What the entity-to-geometry converters share: the exact class-name test, the attributes rule
// and, from BridgeErrors.h, the guard that turns a caught SDK error into the class's error text.
#include "common/BridgeErrors.h"
#include "DrawingSdk.h"
#include "opennurbs.h"

namespace ddbridge_read
{
// The entity's run-time class has exactly this name (a derived class with a name of its own
// does not match).
bool IsClass(const OdDbEntity* entity, const wchar_t* className);

// A message of the converters' own as QVLDDOpenNURBS's error text.
inline void StoreError(const wchar_t* text)
{
    ddbridge::StoreOpenNURBSError(text);
}

// When attributes is not null, replaces *attributes with the entity's colour and layer.
void FillAttributes(const OdDbEntity* entity, ON_3dmObjectAttributes* attributes);
} // namespace ddbridge_read
