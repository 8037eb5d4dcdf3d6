#pragma once
// The SDK's exception classes. They do not derive from std::exception: callers catch them by name.
#include "drawing/DrawingExport.h"
#include "drawing/OdResult.h"
#include "drawing/OdString.h"

class OdRxClass;

class DRAWING_API OdError
{
public:
    explicit OdError(OdResult code);
    // An error with a text of its own; its code is eExtendedError.
    explicit OdError(const OdString& description);
    OdError(OdResult code, const OdString& description);
    virtual ~OdError();

    OdResult code() const { return m_code; }
    OdString description() const { return m_description; }

    // The fixed text of a result code.
    static OdString codeDescription(OdResult code);

private:
    OdResult m_code;
    OdString m_description;
};

// Raised when an object is taken as a class it does not belong to.
class DRAWING_API OdError_NotThatKindOfClass : public OdError
{
public:
    OdError_NotThatKindOfClass(const OdRxClass* objectClass, const OdRxClass* wantedClass);
    const OdRxClass* fromClass() const { return m_from; }
    const OdRxClass* toClass() const { return m_to; }

private:
    const OdRxClass* m_from;
    const OdRxClass* m_to;
};

// Raised by bounds-tested element access.
class DRAWING_API OdError_InvalidIndex : public OdError
{
public:
    OdError_InvalidIndex();
};

// Raised by user input when the user cancels.
class DRAWING_API OdEdCancel : public OdError
{
public:
    OdEdCancel();
};
