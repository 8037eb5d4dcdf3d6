#include "drawing/DbSymbolTable.h"

#include "DbStub.h"
#include "IdListIterators.h"
#include "drawing/DbBlockTable.h"
#include "drawing/DbDatabase.h"
#include "drawing/DbLayerTable.h"
#include "drawing/DbLinetypeTable.h"

ODRX_NO_CONS_DEFINE_MEMBERS(OdDbSymbolTableRecord, OdDbObject, L"AcDbSymbolTableRecord")
ODRX_NO_CONS_DEFINE_MEMBERS(OdDbSymbolTable, OdDbObject, L"AcDbSymbolTable")
ODRX_NO_CONS_DEFINE_MEMBERS(OdDbSymbolTableIterator, OdRxObject, L"OdDbSymbolTableIterator")

bool odDbIsValidSymbolName(const OdString& name, bool allowLeadingStar)
{
    if (name.isEmpty() || name.getLength() > 255)
        return false;
    static const OdChar forbidden[] = L"<>/\\\":;?*|,=`";
    for (int i = 0; i < name.getLength(); ++i)
    {
        const OdChar ch = name.getAt(i);
        if (ch < 32)
            return false;
        if (ch == L'*' && i == 0 && allowLeadingStar && name.getLength() > 1)
            continue;
        for (const OdChar* f = forbidden; *f; ++f)
            if (ch == *f)
                return false;
    }
    return true;
}

namespace
{
// The records a drawing cannot do without keep their names.
bool isFixedRecord(const OdDbObjectId& id)
{
    const OdDbDatabase* db = id.database();
    return db && (id == db->getModelSpaceId() || id == db->getPaperSpaceId() || id == db->getLayerZeroId() ||
                  id == db->getLinetypeByBlockId() || id == db->getLinetypeByLayerId() ||
                  id == db->getLinetypeContinuousId());
}
} // namespace

void OdDbSymbolTableRecord::setName(const OdString& name)
{
    assertWriteEnabled();
    if (!odDbIsValidSymbolName(name, isKindOf(OdDbBlockTableRecord::rxClassObject())))
        throw OdError(eInvalidSymbolTableName, OdString(L"Invalid name \"") + name + L"\"");
    if (isDBRO() && m_name.iCompare(name) != 0)
    {
        if (isFixedRecord(objectId()))
            throw OdError(eNotApplicable);
        if (OdDbSymbolTablePtr table = OdDbSymbolTable::cast(objectOf(ownerId())))
        {
            const OdDbObjectId other = table->getAt(name);
            if (!other.isNull() && other != objectId())
                throw OdError(eDuplicateRecordName, OdString(L"Duplicate name \"") + name + L"\"");
        }
    }
    m_name = name;
}

const OdRxClass* OdDbSymbolTable::recordClass() const
{
    return OdDbSymbolTableRecord::rxClassObject();
}

bool OdDbSymbolTable::isValidName(const OdString& name) const
{
    return odDbIsValidSymbolName(name, false);
}

OdDbObjectId OdDbSymbolTable::add(OdDbSymbolTableRecord* record)
{
    assertWriteEnabled();
    if (!record)
        throw OdError(eNullObjectPointer);
    OdDbDatabase* db = database();
    if (!db)
        throw OdError(eNoDatabase);
    if (record->isDBRO())
        throw OdError(eAlreadyInDb);
    if (!record->isKindOf(recordClass()))
        throw OdError(eWrongObjectType);
    const OdString name = record->getName();
    if (!isValidName(name))
        throw OdError(eInvalidSymbolTableName, OdString(L"Invalid name \"") + name + L"\"");
    if (has(name))
        throw OdError(eDuplicateRecordName, OdString(L"Duplicate name \"") + name + L"\"");
    const OdDbObjectId id = db->addOdDbObject(record, objectId());
    m_records.push_back(id);
    return id;
}

bool OdDbSymbolTable::has(const OdString& name) const
{
    return !getAt(name).isNull();
}

bool OdDbSymbolTable::has(const OdDbObjectId& id) const
{
    for (const auto& recordId : m_records)
        if (recordId == id && !id.isErased())
            return true;
    return false;
}

OdDbObjectId OdDbSymbolTable::getAt(const OdString& name, bool getErasedRecord) const
{
    OdDbObjectId erasedMatch;
    for (const auto& recordId : m_records)
    {
        const auto* record = static_cast<const OdDbSymbolTableRecord*>(objectOf(recordId));
        if (!record || record->getName().iCompare(name) != 0)
            continue;
        if (!recordId.isErased())
            return recordId;
        if (getErasedRecord && erasedMatch.isNull())
            erasedMatch = recordId;
    }
    return erasedMatch;
}

OdDbSymbolTableRecordPtr OdDbSymbolTable::getAt(const OdString& name, OdDb::OpenMode mode,
                                                bool getErasedRecord) const
{
    const OdDbObjectId id = getAt(name, getErasedRecord);
    if (id.isNull())
        return OdDbSymbolTableRecordPtr();
    return OdDbSymbolTableRecordPtr(id.safeOpenObject(mode, getErasedRecord));
}

OdDbSymbolTableIteratorPtr OdDbSymbolTable::newIterator(bool atBeginning, bool skipErased) const
{
    return OdDbSymbolTableIteratorPtr(new RecordIdIterator(this, m_records, atBeginning, skipErased));
}
