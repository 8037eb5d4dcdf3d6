#pragma once
// Shared pieces of the bridge tests: a new drawing and entities appended to a block.
#include "DrawingSdk.h"
#include "QVLDD.h"
#include "QVLDDOpenNURBS.h"
#include "testsupport/BridgeErrorText.h"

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

using testsupport::ErrorTextGuard;
} // namespace bridge_test
