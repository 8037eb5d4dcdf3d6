#pragma once
// Iterators over the id lists of tables and blocks and over the sub-entities of an entity.
// They index the live list, so appending while walking is safe.
#include <vector>

#include "drawing/DbBlockTable.h"
#include "drawing/DbEntity.h"
#include "drawing/DbObjectIterator.h"
#include "drawing/DbSymbolTable.h"

// Positions a walk over a list of n items of which some may be erased.
class ListWalk
{
public:
    template <class IsErased> void start(size_t count, bool atBeginning, bool skipErased, IsErased isErased)
    {
        m_pos = atBeginning ? 0 : (count == 0 ? count : count - 1);
        if (skipErased)
            skip(count, atBeginning, isErased);
    }
    template <class IsErased> void step(size_t count, bool forward, bool skipErased, IsErased isErased)
    {
        if (m_pos >= count)
            return;
        if (forward)
            ++m_pos;
        else
            m_pos = m_pos == 0 ? count : m_pos - 1;
        if (skipErased)
            skip(count, forward, isErased);
    }
    size_t pos() const { return m_pos; }
    void setPos(size_t pos) { m_pos = pos; }

private:
    template <class IsErased> void skip(size_t count, bool forward, IsErased isErased)
    {
        while (m_pos < count && isErased(m_pos))
            m_pos = forward ? m_pos + 1 : (m_pos == 0 ? count : m_pos - 1);
    }
    size_t m_pos = 0;
};

// Entities of a block, by id.
class EntityIdIterator : public OdDbObjectIterator
{
public:
    EntityIdIterator(const OdDbObject* owner, const OdDbObjectIdVector& ids, bool atBeginning,
                     bool skipErased);
    bool done() const override;
    void start(bool atBeginning, bool skipErased) override;
    void step(bool forward, bool skipErased) override;
    OdDbObjectId objectId() const override;
    OdDbEntityPtr entity(OdDb::OpenMode mode, bool openErased) override;
    bool seek(const OdDbObjectId& id) override;

private:
    OdDbObjectPtr m_owner;
    const OdDbObjectIdVector& m_ids;
    ListWalk m_walk;
};

// Sub-entities of an entity, by object; works for an entity outside a database as well.
class SubEntityIterator : public OdDbObjectIterator
{
public:
    SubEntityIterator(const OdDbEntity* owner, const OdDbEntityPtrArray& items, bool atBeginning,
                      bool skipErased);
    bool done() const override;
    void start(bool atBeginning, bool skipErased) override;
    void step(bool forward, bool skipErased) override;
    OdDbObjectId objectId() const override;
    OdDbEntityPtr entity(OdDb::OpenMode mode, bool openErased) override;
    bool seek(const OdDbObjectId& id) override;

private:
    OdDbEntityPtr m_owner;
    const OdDbEntityPtrArray& m_items;
    ListWalk m_walk;
};

// Records of a symbol table, by id.
class RecordIdIterator : public OdDbSymbolTableIterator
{
public:
    RecordIdIterator(const OdDbObject* owner, const std::vector<OdDbObjectId>& ids, bool atBeginning,
                     bool skipErased);
    bool done() const override;
    void start(bool atBeginning, bool skipErased) override;
    void step(bool forward, bool skipErased) override;
    OdDbObjectId getRecordId() const override;
    OdDbSymbolTableRecordPtr getRecord(OdDb::OpenMode mode, bool openErased) const override;

private:
    OdDbObjectPtr m_owner;
    const std::vector<OdDbObjectId>& m_ids;
    ListWalk m_walk;
};
