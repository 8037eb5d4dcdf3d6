#pragma once
// What the entity-to-geometry converters share: the exact class-name test, the attributes rule,
// the explosion into lines (hatches and multilines)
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

// The entity exploded into line curves, appended to curves in the order of the explosion (after
// emptying curves when replace is set), then its attributes. A failed explode stores
// explodeFailure and leaves curves as they were; a piece that is no line raises the SDK's
// wrong-class error, leaving the curves of the pieces before it.
int ExplodeToLineCurves(const OdDbEntity* entity, const wchar_t* explodeFailure,
                        ON_ClassArray<ON_LineCurve>& curves, bool replace,
                        ON_3dmObjectAttributes* attributes);

// The value form of a converter: `form` converts the entity into a local object, and only on
// success is its member `part` copied into out, so that a failure leaves out as it was.
template <class Form, class Entity, class Out, class Local, class Part>
int ValueThrough(Form form, const Entity& entity, Out& out, ON_3dmObjectAttributes* attributes,
                 Part Local::*part)
{
    Local local;
    if (!form(entity, local, attributes))
        return 0;
    out = local.*part;
    return 1;
}

// Replaces lines with the lines of the curves, in order.
void CopyLines(const ON_ClassArray<ON_LineCurve>& curves, ON_ClassArray<ON_Line>& lines);
} // namespace ddbridge_read
