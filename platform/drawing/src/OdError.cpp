/*
 * Maps result codes to message text and builds the error objects thrown elsewhere. An error made
 * from a code alone takes its text from codeDescription. An error made from a description alone is
 * tagged eExtendedError. The class-cast error builds its message from both class names and keeps
 * the two class pointers.
 */
#include "drawing/OdError.h"

#include "drawing/RxClass.h"

namespace
{
struct CodeText
{
    OdResult code;
    const OdChar* text;
};

// Searched in order, so if a code were listed twice the first text would win; codes not listed
// fall back to a numbered message.
constexpr CodeText kCodeTexts[] = {
    {eOk, L"No error"},
    {eNotImplementedYet, L"Not implemented yet"},
    {eNotApplicable, L"Not applicable"},
    {eInvalidInput, L"Invalid input"},
    {eOutOfMemory, L"Out of memory"},
    {eInvalidOpenState, L"Invalid open state"},
    {eHandleInUse, L"Handle already in use"},
    {eNullObjectPointer, L"Null object pointer"},
    {eNullObjectId, L"Null object Id"},
    {eNullEntityPointer, L"Null entity pointer"},
    {eIllegalEntityType, L"Illegal entity type"},
    {eKeyNotFound, L"Key not found"},
    {eDuplicateKey, L"Duplicate key"},
    {eInvalidIndex, L"Invalid index"},
    {eAlreadyInDb, L"Object already in database"},
    {eInvalidSymbolTableName, L"Invalid symbol table name"},
    {eDuplicateRecordName, L"Duplicate record name"},
    {eWrongObjectType, L"Wrong object type"},
    {eWrongDatabase, L"Wrong database"},
    {eEndOfFile, L"Unexpected end of file"},
    {eNotOpenForWrite, L"Object not open for write"},
    {eNotThatKindOfClass, L"Object is not of that class"},
    {eInvalidResBuf, L"Invalid result buffer type"},
    {eInvalidFaceVertexIndex, L"Invalid face vertex index"},
    {eCannotScaleNonUniformly, L"Cannot scale non-uniformly"},
    {eWasErased, L"Object was erased"},
    {eNoDatabase, L"Object is not in a database"},
    {eInvalidSysvarName, L"Unknown system variable"},
    {eInvalidSysvarValue, L"Invalid system variable value"},
    {eCantOpenFile, L"Cannot open file"},
    {eNotAnAcisFile, L"File is not ACIS (SAT) text"},
    {eCommandCancelled, L"Command cancelled"},
    {eUnknownCommand, L"Unknown command"},
    {eExtendedError, L"Extended error"},
    {eNotInitializedYet, L"Class not registered"},
};

OdString className(const OdRxClass* rxClass)
{
    // A null class pointer prints as a placeholder instead of being dereferenced.
    return rxClass ? rxClass->name() : OdString(L"(unregistered class)");
}
} // namespace

OdError::OdError(OdResult code) : m_code(code), m_description(codeDescription(code)) {}

OdError::OdError(const OdString& description) : m_code(eExtendedError), m_description(description) {}

OdError::OdError(OdResult code, const OdString& description) : m_code(code), m_description(description) {}

OdError::~OdError() = default;

OdString OdError::codeDescription(OdResult code)
{
    for (const auto& entry : kCodeTexts)
    {
        if (entry.code == code)
            return entry.text;
    }
    // A code not in the table is described by its number; for example, an unlisted code with value
    // 42 becomes "Error 42".
    OdString text;
    text.format(L"Error %d", static_cast<int>(code));
    return text;
}

// For example, the message reads "Object of class OdRxObject can't be cast to OdResBuf." Both
// class pointers are also kept, so a handler can inspect them without parsing the text.
OdError_NotThatKindOfClass::OdError_NotThatKindOfClass(const OdRxClass* objectClass,
                                                       const OdRxClass* wantedClass)
    : OdError(eNotThatKindOfClass, OdString(L"Object of class ") + className(objectClass) +
                                       L" can't be cast to " + className(wantedClass) + L"."),
      m_from(objectClass), m_to(wantedClass)
{
}

OdError_InvalidIndex::OdError_InvalidIndex() : OdError(eInvalidIndex) {}

OdEdCancel::OdEdCancel() : OdError(eCommandCancelled) {}
