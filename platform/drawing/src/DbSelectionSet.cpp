/*
 * Keeps an ordered list of object ids taken from a database. The list is filled either by select,
 * which scans model space through a type and layer filter, or one append at a time. Membership
 * tests use a hash set of the same ids, built lazily on the first isMember call and then kept in
 * step by append and remove. clear drops that set, so it is rebuilt on demand.
 */
#include "drawing/DbSelectionSet.h"

#include <unordered_set>

#include "DbStub.h"
#include "drawing/DbBlockTable.h"
#include "drawing/DbEntity.h"

ODRX_DEFINE_MEMBERS(OdDbSelectionSet, OdRxObject, L"OdDbSelectionSet", L"")
ODRX_DEFINE_MEMBERS(OdDbSelectionSetIterator, OdRxObject, L"OdDbSelectionSetIterator", L"")

// Members by id, for sets grown one append at a time.
struct OdDbSelectionSet::Index
{
    std::unordered_set<OdDbObjectId> ids;
};

OdDbSelectionSet::OdDbSelectionSet() = default;

// Only the database and the id list are copied; the index stays empty, and the copy builds its own
// on its first isMember call.
OdDbSelectionSet::OdDbSelectionSet(const OdDbSelectionSet& other)
    : OdRxObject(other), m_database(other.m_database), m_ids(other.m_ids)
{
}

OdDbSelectionSet::~OdDbSelectionSet() = default;

OdDbSelectionSetPtr OdDbSelectionSet::createObject(OdDbDatabase* database)
{
    OdDbSelectionSetPtr set = createObject();
    set->m_database = database;
    return set;
}

namespace
{
struct Filter
{
    OdString typeName;
    OdString layerName;
    bool byType = false;
    bool byLayer = false;
};

// Walks the result-buffer chain: code 0 filters by DXF type name, code 8 filters by layer name,
// and any other code throws. A repeated code keeps its last value, and a null chain gives a filter
// that matches everything.
Filter filterOf(const OdResBuf* items)
{
    Filter filter;
    for (const OdResBuf* item = items; item; item = item->next().get())
    {
        switch (item->restype())
        {
        case 0:
            filter.byType = true;
            filter.typeName = item->getString();
            break;
        case 8:
            filter.byLayer = true;
            filter.layerName = item->getString();
            break;
        default:
            throw OdError(eInvalidInput, L"Selection filters take the entity type (0) and the layer (8)");
        }
    }
    return filter;
}
} // namespace

OdDbSelectionSetPtr OdDbSelectionSet::select(OdDbDatabase* database, const OdResBuf* filterItems)
{
    if (!database)
        throw OdError(eNoDatabase);
    const Filter filter = filterOf(filterItems);
    OdDbSelectionSetPtr set = createObject(database);
    const auto* modelSpace = static_cast<const OdDbBlockTableRecord*>(objectOf(database->getModelSpaceId()));
    const OdDbObjectIdVector& ids = modelSpace->entityIds();
    set->m_ids.reserve(static_cast<unsigned int>(ids.size()));
    for (const OdDbObjectId& id : ids)
    {
        const auto* entity = static_cast<const OdDbEntity*>(objectOf(id));
        // Ids whose object is missing or erased are skipped, so the set holds only live entities;
        // both name tests below ignore letter case.
        if (!entity || entity->isErased())
            continue;
        if (filter.byType && entity->isA()->dxfName().iCompare(filter.typeName) != 0)
            continue;
        if (filter.byLayer && entity->layer().iCompare(filter.layerName) != 0)
            continue;
        set->m_ids.append(id);
    }
    return set;
}

OdDbSelectionSetIteratorPtr OdDbSelectionSet::newIterator() const
{
    return OdDbSelectionSetIteratorPtr(new OdDbSelectionSetIterator(m_ids));
}

bool OdDbSelectionSet::isMember(const OdDbObjectId& id) const
{
    // The first call copies every current id into the index; after that, append and remove keep it
    // in step rather than rebuilding it.
    if (!m_index)
    {
        m_index.reset(new Index);
        for (const auto& member : m_ids)
            m_index->ids.insert(member);
    }
    return m_index->ids.count(id) != 0;
}

void OdDbSelectionSet::append(const OdDbObjectId& id)
{
    if (id.isNull())
        throw OdError(eNullObjectId);
    if (m_database && id.database() != m_database.get())
        throw OdError(eWrongDatabase);
    // isMember runs before the insert below and ensures the index exists. A repeated id is
    // ignored, so each id appears once.
    if (isMember(id))
        return;
    m_ids.append(id);
    m_index->ids.insert(id);
}

void OdDbSelectionSet::remove(const OdDbObjectId& id)
{
    if (m_ids.remove(id) && m_index)
        m_index->ids.erase(id);
}

void OdDbSelectionSet::clear()
{
    m_ids.clear();
    m_index.reset();
}
