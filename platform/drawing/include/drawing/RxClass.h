#pragma once
// Run-time class records: exact class names ("AcDbLine"), the parent chain, and the factory
// that creates a new object outside any database.
#include "drawing/DrawingExport.h"
#include "drawing/OdString.h"

class OdRxObject;
class OdRxObjectPtr;

typedef OdRxObjectPtr (*OdPseudoConstructorType)();

class DRAWING_API OdRxClass
{
public:
    // constructor is null for abstract classes. dxfName is the entity's DXF type name, if any.
    OdRxClass(const OdChar* name, OdRxClass* parent, OdPseudoConstructorType constructor,
              const OdChar* dxfName = L"", const OdChar* appName = L"");
    OdRxClass(const OdRxClass&) = delete;
    OdRxClass& operator=(const OdRxClass&) = delete;

    const OdString& name() const { return m_name; }
    const OdString& dxfName() const { return m_dxfName; }
    const OdString& appName() const { return m_appName; }
    OdRxClass* myParent() const { return m_parent; }
    bool isDerivedFrom(const OdRxClass* other) const;
    OdPseudoConstructorType constructor() const { return m_constructor; }

    // A new object of this class; raises OdError(eNotInitializedYet) for an unregistered class
    // and OdError(eNotApplicable) for an abstract one.
    OdRxObjectPtr create() const;

    bool isRegistered() const { return m_registered; }
    // Registration puts the class into the class dictionary; only registered classes create.
    void setRegistered(bool registered);

private:
    OdString m_name;
    OdString m_dxfName;
    OdString m_appName;
    OdRxClass* m_parent;
    OdPseudoConstructorType m_constructor;
    bool m_registered = false;
};

// The registered class of that exact name, or null.
DRAWING_API OdRxClass* odrxFindClass(const OdString& name);
