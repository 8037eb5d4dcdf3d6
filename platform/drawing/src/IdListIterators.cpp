/*
 * Three iterators share one pattern. Each holds a reference to an outside list and a ListWalk
 * position, and passes start and step to that walk along with the list's current size and a test
 * for whether the item at an index is erased. The size is read again on every call, so items
 * appended during a walk are still reached. A position at or past the size means done, and the
 * accessors then return a null id or an empty pointer.
 */
#include "IdListIterators.h"

namespace
{
// The lambda captures the list by reference, so it sees the list as it is when the walk calls it
// and must not outlive it.
template <class List> auto idErased(const List& ids)
{
    return [&ids](size_t i) { return ids[i].isErased(); };
}
// Unlike idErased, this dereferences each stored pointer, so every item the walk tests must be
// non-null.
auto itemErased(const OdDbEntityPtrArray& items)
{
    return [&items](size_t i) { return items[static_cast<unsigned int>(i)]->isErased(); };
}
} // namespace

EntityIdIterator::EntityIdIterator(const OdDbObject* owner, const OdDbObjectIdVector& ids, bool atBeginning,
                                   bool skipErased)
    : m_owner(owner), m_ids(ids)
{
    // The walk is placed at once, so a new iterator already stands on its first or last item, past
    // erased ones when skipErased is set.
    start(atBeginning, skipErased);
}

bool EntityIdIterator::done() const
{
    return m_walk.pos() >= m_ids.size();
}

void EntityIdIterator::start(bool atBeginning, bool skipErased)
{
    m_walk.start(m_ids.size(), atBeginning, skipErased, idErased(m_ids));
}

void EntityIdIterator::step(bool forward, bool skipErased)
{
    m_walk.step(m_ids.size(), forward, skipErased, idErased(m_ids));
}

OdDbObjectId EntityIdIterator::objectId() const
{
    return done() ? OdDbObjectId::kNull : m_ids[m_walk.pos()];
}

OdDbEntityPtr EntityIdIterator::entity(OdDb::OpenMode mode, bool openErased)
{
    if (done())
        return OdDbEntityPtr();
    return OdDbEntityPtr(m_ids[m_walk.pos()].safeOpenObject(mode, openErased));
}

bool EntityIdIterator::seek(const OdDbObjectId& id)
{
    // Linear search from the front: if an id appears twice, the first wins; on failure the
    // position is left as it was.
    for (size_t i = 0; i < m_ids.size(); ++i)
    {
        if (m_ids[i] == id)
        {
            m_walk.setPos(i);
            return true;
        }
    }
    return false;
}

SubEntityIterator::SubEntityIterator(const OdDbEntity* owner, const OdDbEntityPtrArray& items,
                                     bool atBeginning, bool skipErased)
    : m_owner(owner), m_items(items)
{
    start(atBeginning, skipErased);
}

bool SubEntityIterator::done() const
{
    return m_walk.pos() >= m_items.length();
}

void SubEntityIterator::start(bool atBeginning, bool skipErased)
{
    m_walk.start(m_items.length(), atBeginning, skipErased, itemErased(m_items));
}

void SubEntityIterator::step(bool forward, bool skipErased)
{
    m_walk.step(m_items.length(), forward, skipErased, itemErased(m_items));
}

OdDbObjectId SubEntityIterator::objectId() const
{
    return done() ? OdDbObjectId::kNull : m_items[static_cast<unsigned int>(m_walk.pos())]->objectId();
}

OdDbEntityPtr SubEntityIterator::entity(OdDb::OpenMode mode, bool openErased)
{
    if (done())
        return OdDbEntityPtr();
    OdDbEntity* item = m_items[static_cast<unsigned int>(m_walk.pos())].get();
    // An item resident in a database is reopened through its id so that mode and openErased apply;
    // an item outside a database is returned as is, and both arguments are ignored.
    if (item->isDBRO())
        return OdDbEntityPtr(item->objectId().safeOpenObject(mode, openErased));
    return OdDbEntityPtr(item);
}

bool SubEntityIterator::seek(const OdDbObjectId& id)
{
    for (unsigned int i = 0; i < m_items.length(); ++i)
    {
        // A null id matches nothing, so seek never finds sub-entities that have no id.
        if (!id.isNull() && m_items[i]->objectId() == id)
        {
            m_walk.setPos(i);
            return true;
        }
    }
    return false;
}

RecordIdIterator::RecordIdIterator(const OdDbObject* owner, const std::vector<OdDbObjectId>& ids,
                                   bool atBeginning, bool skipErased)
    : m_owner(owner), m_ids(ids)
{
    start(atBeginning, skipErased);
}

bool RecordIdIterator::done() const
{
    return m_walk.pos() >= m_ids.size();
}

void RecordIdIterator::start(bool atBeginning, bool skipErased)
{
    m_walk.start(m_ids.size(), atBeginning, skipErased, idErased(m_ids));
}

void RecordIdIterator::step(bool forward, bool skipErased)
{
    m_walk.step(m_ids.size(), forward, skipErased, idErased(m_ids));
}

OdDbObjectId RecordIdIterator::getRecordId() const
{
    return done() ? OdDbObjectId::kNull : m_ids[m_walk.pos()];
}

OdDbSymbolTableRecordPtr RecordIdIterator::getRecord(OdDb::OpenMode mode, bool openErased) const
{
    if (done())
        return OdDbSymbolTableRecordPtr();
    return OdDbSymbolTableRecordPtr(m_ids[m_walk.pos()].safeOpenObject(mode, openErased));
}
