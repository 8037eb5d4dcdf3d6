#pragma once
// Selection sets: object ids of one database in the order they were selected, without repeats.
#include <memory>

#include "drawing/DbDatabase.h"

class DRAWING_API OdDbSelectionSetIterator : public OdRxObject
{
    ODRX_DECLARE_MEMBERS(OdDbSelectionSetIterator);

public:
    OdDbSelectionSetIterator() = default;
    explicit OdDbSelectionSetIterator(const OdDbObjectIdArray& ids) : m_ids(ids) {}
    bool done() const { return m_index >= m_ids.length(); }
    bool next()
    {
        if (!done())
            ++m_index;
        return !done();
    }
    // Raises OdError_InvalidIndex when the walk is done.
    OdDbObjectId objectId() const { return m_ids[m_index]; }

private:
    OdDbObjectIdArray m_ids;
    unsigned int m_index = 0;
};
typedef OdSmartPtr<OdDbSelectionSetIterator> OdDbSelectionSetIteratorPtr;

class OdDbSelectionSet;
typedef OdSmartPtr<OdDbSelectionSet> OdDbSelectionSetPtr;

class DRAWING_API OdDbSelectionSet : public OdRxObject
{
    ODRX_DECLARE_MEMBERS(OdDbSelectionSet);

public:
    OdDbSelectionSet();
    OdDbSelectionSet(const OdDbSelectionSet& other);
    ~OdDbSelectionSet() override;
    static OdDbSelectionSetPtr createObject(OdDbDatabase* database);

    // Every entity of model space that is not erased, in order. A filter of chained buffers
    // keeps only entities matching every item: code 0 the DXF type name ("LINE"), code 8 the
    // layer name, both without regard to letter case; other codes raise OdError(eInvalidInput).
    static OdDbSelectionSetPtr select(OdDbDatabase* database, const OdResBuf* filter = nullptr);

    OdDbSelectionSetIteratorPtr newIterator() const;
    OdUInt32 numEntities() const { return m_ids.length(); }
    OdDbObjectIdArray objectIdArray() const { return m_ids; }
    OdDbDatabase* database() const { return m_database.get(); }
    // A member already in the set stays where it is.
    void append(const OdDbObjectId& id);
    void remove(const OdDbObjectId& id);
    bool isMember(const OdDbObjectId& id) const;
    void clear();

private:
    struct Index;
    OdDbDatabasePtr m_database;
    OdDbObjectIdArray m_ids;
    mutable std::unique_ptr<Index> m_index;
};
