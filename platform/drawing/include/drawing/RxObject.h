#pragma once
// The root of the SDK's run-time class system: reference counting, class queries and copies.
// Reference counts are plain integers: the host runs every command on one thread.
#include "drawing/DrawingExport.h"
#include "drawing/OdTypes.h"

class OdRxClass;
class OdRxObjectPtr;

// Tells a smart pointer to take over a reference instead of adding one.
enum OdRxObjMod
{
    kOdRxObjAttach
};

class DRAWING_API OdRxObject
{
public:
    OdRxObject() = default;
    // A copy starts a life of its own, with no references yet.
    OdRxObject(const OdRxObject&) {}
    OdRxObject& operator=(const OdRxObject&) { return *this; }
    virtual ~OdRxObject();

    static OdRxClass* desc();
    static OdRxClass* rxClassObject();
    virtual OdRxClass* isA() const;
    // This object with one reference added when it is of the class (or derived), else null.
    virtual OdRxObject* queryX(const OdRxClass* rxClass) const;
    // As queryX, but raises OdError_NotThatKindOfClass instead of giving null.
    OdRxObject* x(const OdRxClass* rxClass) const;
    bool isKindOf(const OdRxClass* rxClass) const;
    static OdRxObjectPtr cast(const OdRxObject* object);

    virtual void addRef() { ++m_nRefCounter; }
    virtual void release()
    {
        if (--m_nRefCounter == 0)
            delete this;
    }
    virtual long numRefs() const { return m_nRefCounter; }

    // A new object of the same class holding a copy of this one's data.
    virtual OdRxObjectPtr clone() const;
    virtual void copyFrom(const OdRxObject* source);
    virtual OdRx::Ordering comparedTo(const OdRxObject* other) const;
    virtual bool isEqualTo(const OdRxObject* other) const;

protected:
    int m_nRefCounter = 0;
};
