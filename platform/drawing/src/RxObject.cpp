/*
 * Root of the runtime class hierarchy. Its class descriptor is registered during static
 * initialization. queryX and x check derivation through isA before handing back the object itself.
 */
#include "drawing/RxObject.h"

#include "drawing/SmartPtr.h"

OdRxObject::~OdRxObject() = default;

OdRxClass* OdRxObject::rxClassObject()
{
    static OdRxClass rxClass(L"OdRxObject", nullptr, nullptr);
    return &rxClass;
}

OdRxClass* OdRxObject::desc()
{
    return rxClassObject();
}

OdRxClass* OdRxObject::isA() const
{
    return rxClassObject();
}

OdRxObject* OdRxObject::queryX(const OdRxClass* rxClass) const
{
    // On success the reference count is raised, so the caller owns one reference; a null or
    // unrelated class returns null without touching the count.
    if (!rxClass || !isA()->isDerivedFrom(rxClass))
        return nullptr;
    OdRxObject* self = const_cast<OdRxObject*>(this);
    self->addRef();
    return self;
}

OdRxObject* OdRxObject::x(const OdRxClass* rxClass) const
{
    OdRxObject* found = queryX(rxClass);
    if (!found)
        throw OdError_NotThatKindOfClass(isA(), rxClass);
    return found;
}

bool OdRxObject::isKindOf(const OdRxClass* rxClass) const
{
    return rxClass && isA()->isDerivedFrom(rxClass);
}

OdRxObjectPtr OdRxObject::cast(const OdRxObject* object)
{
    return OdRxObjectPtr(object);
}

OdRxObjectPtr OdRxObject::clone() const
{
    throw OdError(eNotApplicable);
}

void OdRxObject::copyFrom(const OdRxObject*)
{
    throw OdError(eNotApplicable);
}

OdRx::Ordering OdRxObject::comparedTo(const OdRxObject* other) const
{
    if (other == this)
        return OdRx::kEqual;
    return OdRx::kNotOrderable;
}

bool OdRxObject::isEqualTo(const OdRxObject* other) const
{
    return other == this;
}

namespace
{
// The comma expression runs setRegistered at load time, so create and odrxFindClass know
// OdRxObject from the start.
const bool rxObjectRegisteredAtLoad = (OdRxObject::rxClassObject()->setRegistered(true), true);
}
