#pragma once
// The road of every openNURBS value into model space: create the entity with its class's
// factory, fill it, append it with QVLDD::AddEntity. An entity whose filling failed is not
// appended: the drawing gets no half-made entity, and the caller gets 0 with the filler's reason.
#include <utility>

#include "DrawingSdk.h"
#include "common/BridgeErrors.h"
#include "QVLDD.h"

namespace ddbridge
{
template <class Entity, class Fill>
int AppendNewEntity(const OdDbDatabasePtr& db, Fill&& fill, const CString* layer, const OdCmColor* colour,
                    OdDbObjectId* id)
{
    return GuardedOpenNURBS(
        [&]
        {
            OdSmartPtr<Entity> entity = Entity::createObject();
            if (!std::forward<Fill>(fill)(entity))
                return 0;
            if (!QVLDD::AddEntity(db, OdDbEntityPtr(entity), layer, colour, id))
                return TakeOverQVLDDError();
            return 1;
        });
}
} // namespace ddbridge
