#pragma once
// Shared pieces of the bridge tests: a new drawing, entities appended to a block, and a guard that
// puts the bridge's static error texts back as they were.
#include "QVLDD.h"
#include "QVLDDOpenNURBS.h"

namespace bridge_test
{
inline OdDbDatabasePtr NewDrawing()
{
    return OdDbDatabase::createObject();
}

// Appends an entity to a block (model space when blockId is null) and gives its id.
inline OdDbObjectId Append(const OdDbDatabasePtr& db, const OdDbEntityPtr& entity,
                           OdDbObjectId blockId = OdDbObjectId::kNull)
{
    if (blockId.isNull())
        blockId = db->getModelSpaceId();
    OdDbBlockTableRecordPtr block = blockId.safeOpenObject(OdDb::kForWrite);
    return block->appendOdDbEntity(entity.get());
}

inline std::wstring ClassNameOf(const OdDbObjectId& id)
{
    return id.safeOpenObject()->isA()->name().str();
}

// Both error texts, restored when the test ends.
class ErrorTextGuard
{
public:
    ErrorTextGuard() : m_qvldd(QVLDD::GetError()), m_openNurbs(QVLDDOpenNURBS::GetError()) {}
    ~ErrorTextGuard()
    {
        QVLDD::SetError(L"%s", m_qvldd.GetString());
        QVLDDOpenNURBS::SetError(m_openNurbs);
    }
    ErrorTextGuard(const ErrorTextGuard&) = delete;
    ErrorTextGuard& operator=(const ErrorTextGuard&) = delete;

private:
    CString m_qvldd;
    CString m_openNurbs;
};
} // namespace bridge_test
