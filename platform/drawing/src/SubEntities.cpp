/*
 * Shared steps for the lists of sub-entities that complex entities own: insertion with the
 * double-insertion check, copying, and transforming.
 */
#include "SubEntities.h"

#include "drawing/DbDatabase.h"

OdDbObjectId insertSubEntity(OdDbEntity& owner, OdDbEntityPtrArray& list, OdDbEntity* sub,
                             unsigned int position)
{
    owner.assertWriteEnabled();
    // Both checks come before insertAt, so a refused sub leaves the list untouched.
    if (!sub)
        throw OdError(eNullEntityPointer);
    if (sub->isDBRO() || SubEntityMark::isSet(*sub))
        throw OdError(eAlreadyInDb);
    sub->setPropertiesFrom(&owner, false);
    list.insertAt(position, OdDbEntityPtr(sub));
    SubEntityMark::set(*sub);
    if (OdDbDatabase* db = owner.database())
        return db->addOdDbObject(sub, owner.objectId());
    // A sub whose owner is outside any database gets no id.
    return OdDbObjectId::kNull;
}

OdDbEntityPtrArray copySubEntities(const OdDbEntityPtrArray& list)
{
    OdDbEntityPtrArray copies;
    copies.reserve(list.length());
    for (const auto& sub : list)
    {
        OdDbEntityPtr copy(sub->clone());
        SubEntityMark::set(*copy);
        copies.append(copy);
    }
    return copies;
}

// Stops at the first failure, and the sub-entities before it stay transformed.
OdResult transformSubEntities(const OdDbEntityPtrArray& list, const OdGeMatrix3d& xform)
{
    for (const auto& sub : list)
    {
        const OdResult status = sub->transformBy(xform);
        if (status != eOk)
            return status;
    }
    return eOk;
}
