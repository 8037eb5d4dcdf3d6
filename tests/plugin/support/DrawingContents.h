#pragma once
// What a drawing holds after a command: its model-space entities counted by kind, named as the
// import's expectations name them ("LINE", "POLYFACE", "3DFACE", ...).
#include "ExpectedEntities.h"
#include "drawing/DbDatabase.h"

namespace tarvex_test
{
EntityCounts ModelSpaceEntities(OdDbDatabase* database);
} // namespace tarvex_test
