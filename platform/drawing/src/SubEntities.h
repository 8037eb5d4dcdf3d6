#pragma once
// The vertex and face-record lists of complex entities.
#include <vector>

#include "drawing/DbEntity.h"

// The mark of an entity held in a complex entity's list, set when it is inserted (a copy starts
// unmarked): a second insertion, into the same list or another, is refused in constant time
// instead of by a search of the list, which would make filling a large mesh quadratic.
struct SubEntityMark
{
    static bool isSet(const OdDbObject& object) { return (object.m_flags & OdDbObject::kSubEntity) != 0; }
    static void set(OdDbObject& object) { object.m_flags |= OdDbObject::kSubEntity; }
};

// Inserts sub at position of the owner's list: it takes the owner's properties and, when the
// owner is in a database, joins it. Raises OdError: eNullEntityPointer, eAlreadyInDb (sub is in a
// database or already held by a complex entity).
OdDbObjectId insertSubEntity(OdDbEntity& owner, OdDbEntityPtrArray& list, OdDbEntity* sub,
                             unsigned int position);

// Copies of every sub-entity, outside any database, held by the list they are returned in.
OdDbEntityPtrArray copySubEntities(const OdDbEntityPtrArray& list);

// The sub-entities that are not erased, as T (others are left out).
template <class T> std::vector<const T*> liveSubEntities(const OdDbEntityPtrArray& list)
{
    std::vector<const T*> result;
    for (const auto& sub : list)
        if (!sub->isErased())
            if (const T* item = T::cast(sub.get()).get())
                result.push_back(item);
    return result;
}

// Transforms every sub-entity; the first failure is the result.
OdResult transformSubEntities(const OdDbEntityPtrArray& list, const OdGeMatrix3d& xform);
