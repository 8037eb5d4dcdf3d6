/*
 * Owns every object added to a drawing through a stub store keyed by 64-bit handle, and creates
 * the standard tables and records a new drawing starts with. It also keeps the current layer,
 * system variables, reactors and an attached file-data object. addOdDbObject hands out handles
 * from the seed, links the stub to the object and calls the object's subAppendedToDatabase hook;
 * lookups by handle go through Impl::find. The current layer flows from setCLAYER and the CLAYER
 * system variable into getCLAYER, which entities read for their defaults. The destructor detaches
 * every object from the database before releasing it.
 */
#include "drawing/DbDatabase.h"

#include <unordered_map>
#include <vector>

#include "DbStub.h"
#include "StubStore.h"
#include "SystemVariables.h"
#include "drawing/DbAuditInfo.h"
#include "drawing/DbDatabaseReactor.h"
#include "drawing/DbBlockTable.h"
#include "drawing/DbEntity.h"
#include "drawing/DbLayerTable.h"
#include "drawing/DbLinetypeTable.h"
#include "drawing/DbTextStyleTable.h"

ODRX_DEFINE_MEMBERS(OdDbDatabase, OdRxObject, L"AcDbDatabase", L"")

struct OdDbDatabase::Impl
{
    StubStore stubs;
    // Next handle to hand out. It always stays above every handle taken so far, and since a zero
    // handle means "take the seed", 0 is never stored.
    OdUInt64 handseed = 1;
    // Handles are taken in rising order unless a caller gives one below the seed; until then
    // a binary search finds them, afterwards an index built on demand.
    bool handlesInOrder = true;
    // Filled only once handles are out of order and a lookup needs it; after that, addOdDbObject
    // keeps it current.
    mutable std::unordered_map<OdUInt64, OdDbStub*> handleIndex;
    mutable bool indexBuilt = false;

    OdDbObjectId blockTable, layerTable, linetypeTable, textStyleTable;
    OdDbObjectId modelSpace, paperSpace, layerZero, currentLayer;
    OdDbObjectId linetypeByBlock, linetypeByLayer, linetypeContinuous, textStyleStandard;
    SystemVariables sysVars;
    std::vector<OdDbDatabaseReactor*> reactors;
    OdRxObjectPtr fileData;

    OdDbStub* find(OdUInt64 handle) const
    {
        if (handlesInOrder)
            return stubs.findInOrder(handle);
        // Example: handles 1, 2 and 5, then a caller's 3, clear handlesInOrder. The next find
        // walks all stubs once to fill handleIndex, and later finds use the map directly.
        if (!indexBuilt)
        {
            // The const_cast is needed because find is const; only handleIndex and indexBuilt,
            // both mutable, change.
            const_cast<StubStore&>(stubs).forEach([this](OdDbStub& stub)
                                                  { handleIndex[stub.handle] = &stub; });
            indexBuilt = true;
        }
        auto found = handleIndex.find(handle);
        return found == handleIndex.end() ? nullptr : found->second;
    }
};

namespace
{
template <class Table> OdDbObjectId addTable(OdDbDatabase& db)
{
    OdSmartPtr<Table> table = Table::createObject();
    return db.addOdDbObject(table);
}

template <class Record> OdDbObjectId addRecord(const OdDbObjectId& tableId, const OdChar* name)
{
    OdDbSymbolTablePtr table = tableId.safeOpenObject(OdDb::kForWrite);
    OdSmartPtr<Record> record = Record::createObject();
    record->setName(name);
    return table->add(record);
}
} // namespace

OdDbDatabase::OdDbDatabase() : m_impl(new Impl)
{
    Impl& d = *m_impl;
    // Tables come first because addRecord opens its table by id to add each record.
    d.blockTable = addTable<OdDbBlockTable>(*this);
    d.layerTable = addTable<OdDbLayerTable>(*this);
    d.linetypeTable = addTable<OdDbLinetypeTable>(*this);
    d.textStyleTable = addTable<OdDbTextStyleTable>(*this);
    d.modelSpace = addRecord<OdDbBlockTableRecord>(d.blockTable, OdDbBlockTable::modelSpaceName());
    d.paperSpace = addRecord<OdDbBlockTableRecord>(d.blockTable, OdDbBlockTable::paperSpaceName());
    d.linetypeByBlock = addRecord<OdDbLinetypeTableRecord>(d.linetypeTable, L"ByBlock");
    d.linetypeByLayer = addRecord<OdDbLinetypeTableRecord>(d.linetypeTable, L"ByLayer");
    d.linetypeContinuous = addRecord<OdDbLinetypeTableRecord>(d.linetypeTable, L"Continuous");
    {
        OdDbLinetypeTableRecordPtr continuous = d.linetypeContinuous.safeOpenObject(OdDb::kForWrite);
        continuous->setComments(L"Solid line");
    }
    d.layerZero = addRecord<OdDbLayerTableRecord>(d.layerTable, L"0");
    // A new drawing starts on layer "0".
    d.currentLayer = d.layerZero;
    d.textStyleStandard = addRecord<OdDbTextStyleTableRecord>(d.textStyleTable, L"Standard");
}

OdDbDatabase::~OdDbDatabase()
{
    // Objects still held elsewhere outlive the database as objects of no database.
    m_impl->stubs.forEach(
        [](OdDbStub& stub)
        {
            OdDbObject* object = stub.object;
            stub.object = nullptr;
            // Clearing stub and owner makes the object report no database. The write mode is set
            // before release, which gives up the reference that addOdDbObject took.
            object->m_stub = nullptr;
            object->m_owner = nullptr;
            object->setOpenMode(OdDb::kForWrite);
            object->release();
        });
}

OdDbObjectId OdDbDatabase::getBlockTableId() const
{
    return m_impl->blockTable;
}
OdDbObjectId OdDbDatabase::getLayerTableId() const
{
    return m_impl->layerTable;
}
OdDbObjectId OdDbDatabase::getLinetypeTableId() const
{
    return m_impl->linetypeTable;
}
OdDbObjectId OdDbDatabase::getTextStyleTableId() const
{
    return m_impl->textStyleTable;
}
OdDbObjectId OdDbDatabase::getModelSpaceId() const
{
    return m_impl->modelSpace;
}
OdDbObjectId OdDbDatabase::getPaperSpaceId() const
{
    return m_impl->paperSpace;
}
OdDbObjectId OdDbDatabase::getLayerZeroId() const
{
    return m_impl->layerZero;
}
OdDbObjectId OdDbDatabase::getLinetypeByBlockId() const
{
    return m_impl->linetypeByBlock;
}
OdDbObjectId OdDbDatabase::getLinetypeByLayerId() const
{
    return m_impl->linetypeByLayer;
}
OdDbObjectId OdDbDatabase::getLinetypeContinuousId() const
{
    return m_impl->linetypeContinuous;
}
OdDbObjectId OdDbDatabase::getTextStyleStandardId() const
{
    return m_impl->textStyleStandard;
}

OdDbObjectId OdDbDatabase::getCLAYER() const
{
    // A current layer that was erased gives way to layer "0".
    if (m_impl->currentLayer.isErased())
        return m_impl->layerZero;
    return m_impl->currentLayer;
}

void OdDbDatabase::setCLAYER(const OdDbObjectId& layerId)
{
    // The layer must belong to this database, be valid and not erased, and have a class derived
    // from the layer record class. Otherwise eInvalidInput is thrown and the current layer stays
    // as it was.
    if (layerId.database() != this || !layerId.isValid() || layerId.isErased() ||
        !layerId.objectClass()->isDerivedFrom(OdDbLayerTableRecord::desc()))
        throw OdError(eInvalidInput);
    m_impl->currentLayer = layerId;
}

OdDbObjectId OdDbDatabase::addOdDbObject(OdDbObject* object, OdDbObjectId ownerId, const OdDbHandle& handle)
{
    if (!object)
        throw OdError(eNullObjectPointer);
    if (object->m_stub)
        throw OdError(eAlreadyInDb);
    Impl& d = *m_impl;
    // Example: with seed 5, handle 0 gives 5 and seed 6, and handle 10 gives 10 and seed 11.
    // Handle 3 must be free, and taking it turns off in-order lookup.
    OdUInt64 value = handle;
    if (value == 0)
        value = d.handseed++;
    else if (value >= d.handseed)
        d.handseed = value + 1;
    else
    {
        // Only a handle below the seed can clash, since every handle already taken is below the
        // seed.
        if (d.find(value))
            throw OdError(eHandleInUse);
        d.handlesInOrder = false;
    }
    OdDbStub* stub = d.stubs.add(OdDbStub{object, this, value});
    // Once built, the index must learn each new stub, or later lookups would miss it.
    if (d.indexBuilt)
        d.handleIndex[value] = stub;
    object->m_stub = stub;
    object->m_owner = ownerId.stub();
    object->addRef();
    // When the database holds the only reference, no caller has the object open, so it is marked
    // not open. A caller that still holds the object keeps its open mode.
    if (object->numRefs() == 1)
        object->setOpenMode(OdDb::kNotOpen);
    // The hook runs last, when the object already has its stub and owner, so it can add
    // sub-objects that reference this one.
    object->subAppendedToDatabase(this);
    return OdDbObjectId(stub);
}

OdDbObjectId OdDbDatabase::getOdDbObjectId(const OdDbHandle& handle) const
{
    // A null handle gives a null id without a lookup.
    return OdDbObjectId(handle.isNull() ? nullptr : m_impl->find(handle));
}

OdDbHandle OdDbDatabase::handseed() const
{
    return OdDbHandle(m_impl->handseed);
}

OdUInt64 OdDbDatabase::numObjects() const
{
    return m_impl->stubs.size();
}

OdResBufPtr OdDbDatabase::getSysVar(const OdString& name) const
{
    // CLAYER is answered from the layer record that getCLAYER resolves, not from the stored
    // variables, so an erased current layer reads as "0".
    if (m_impl->sysVars.canonicalName(name) == L"CLAYER")
    {
        OdDbLayerTableRecordPtr layer = getCLAYER().safeOpenObject();
        return OdResBuf::newRb(OdResBuf::kRtString, layer->getName());
    }
    return m_impl->sysVars.get(name);
}

void OdDbDatabase::setSysVar(const OdString& name, const OdResBuf* value)
{
    if (m_impl->sysVars.canonicalName(name) == L"CLAYER")
    {
        // Only a text value that names a record of the layer table is accepted. The name is
        // resolved and passed through setCLAYER before the value is also stored.
        if (!value || OdResBuf::kindOf(value->restype()) != OdResBuf::kText)
            throw OdError(eInvalidSysvarValue, L"Invalid value for system variable CLAYER");
        OdDbSymbolTablePtr layers = getLayerTableId().safeOpenObject();
        const OdDbObjectId layerId = layers->getAt(value->getString());
        if (layerId.isNull())
            throw OdError(eInvalidSysvarValue, OdString(L"No layer ") + value->getString());
        setCLAYER(layerId);
    }
    m_impl->sysVars.set(name, value);
}

OdStringArray OdDbDatabase::sysVarNames() const
{
    return m_impl->sysVars.names();
}

void OdDbDatabase::auditDatabase(OdDbAuditInfo* auditInfo)
{
    if (!auditInfo)
        throw OdError(eInvalidInput);
    // Only entities of block records that are not erased are audited. Each entity is counted, then
    // opened for write when errors are to be fixed, so its audit can change or erase it.
    OdDbSymbolTablePtr blocks = getBlockTableId().safeOpenObject();
    for (const OdDbObjectId& blockId : blocks->recordIds())
    {
        if (blockId.isErased())
            continue;
        OdDbBlockTableRecordPtr block = blockId.safeOpenObject();
        // A copy: fixing may erase entities while the walk goes on.
        const OdDbObjectIdVector entities = block->entityIds();
        for (const OdDbObjectId& entityId : entities)
        {
            if (entityId.isErased())
                continue;
            auditInfo->incNumEntities();
            OdDbObjectPtr entity =
                entityId.safeOpenObject(auditInfo->fixErrors() ? OdDb::kForWrite : OdDb::kForRead);
            entity->audit(auditInfo);
        }
    }
}

void OdDbDatabase::addReactor(OdDbDatabaseReactor* reactor)
{
    auto& reactors = m_impl->reactors;
    // Null and duplicate reactors are ignored, so each registered reactor is told once per event.
    if (reactor && std::find(reactors.begin(), reactors.end(), reactor) == reactors.end())
        reactors.push_back(reactor);
}

void OdDbDatabase::removeReactor(OdDbDatabaseReactor* reactor)
{
    auto& reactors = m_impl->reactors;
    // Removes every occurrence; removing a reactor that is not in the list does nothing.
    reactors.erase(std::remove(reactors.begin(), reactors.end(), reactor), reactors.end());
}

OdRxObject* OdDbDatabase::fileData() const
{
    return m_impl->fileData.get();
}

void OdDbDatabase::setFileData(OdRxObject* data)
{
    m_impl->fileData = data;
}

void OdDbDatabase::notifyOpenedForModify(const OdDbObject* object) const
{
    // Returns at once when no reactor is registered.
    if (m_impl->reactors.empty())
        return;
    // One reactor (the kept file of an opened drawing) is the common case: told without a copy,
    // as the list is not touched after.
    if (m_impl->reactors.size() == 1)
    {
        m_impl->reactors.front()->objectOpenedForModify(this, object);
        return;
    }
    // A copy: a reactor may remove itself while it is told.
    const std::vector<OdDbDatabaseReactor*> reactors = m_impl->reactors;
    for (OdDbDatabaseReactor* reactor : reactors)
        reactor->objectOpenedForModify(this, object);
}

void OdDbDatabaseReactor::objectOpenedForModify(const OdDbDatabase*, const OdDbObject*) {}
