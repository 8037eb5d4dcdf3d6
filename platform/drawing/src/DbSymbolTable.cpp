/*
 * Keeps the records of one symbol table as ids in the order they were added, with a multimap from
 * a case-insensitive name hash to each record's position for lookups. Erased records stay in the
 * list, so a name can recur among them; lookups compare the real names and prefer live records.
 * Names are validated both on add and on setName. setName tells the owning table through renamed,
 * so the hash index moves with the name before the record's own name changes.
 */
#include "drawing/DbSymbolTable.h"

#include <algorithm>
#include <cstdint>
#include <cwctype>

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
    // Names must be 1 to 255 characters long, with no control characters and none of the listed
    // punctuation. A leading '*' passes only when allowed and when the name has more than that one
    // character, so "*" alone is refused.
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
// Names compare without regard to letter case (OdString::iCompare): equal names hash alike.
std::size_t nameHash(const OdString& name)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (const OdChar* ch = name.c_str(); *ch; ++ch)
    {
        // Each character is lowercased before it is mixed in, so "Wall" and "WALL" hash alike and
        // land in the same bucket. Different names can share a hash too, which is why lookups
        // recheck the name itself.
        hash ^= static_cast<std::uint64_t>(std::towlower(static_cast<wint_t>(*ch)));
        hash *= 1099511628211ull;
    }
    return static_cast<std::size_t>(hash);
}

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
    // Block records may take a leading '*'; other records may not.
    if (!odDbIsValidSymbolName(name, isKindOf(OdDbBlockTableRecord::rxClassObject())))
        throw OdError(eInvalidSymbolTableName, OdString(L"Invalid name \"") + name + L"\"");
    OdDbSymbolTablePtr table;
    // These checks run only for records already in a database, and only when the name changes by
    // more than letter case. A case-only change keeps the same hash, so the index needs no update.
    if (isDBRO() && m_name.iCompare(name) != 0)
    {
        if (isFixedRecord(objectId()))
            throw OdError(eNotApplicable);
        table = OdDbSymbolTable::cast(objectOf(ownerId()));
        if (table)
        {
            const OdDbObjectId other = table->getAt(name);
            if (!other.isNull() && other != objectId())
                throw OdError(eDuplicateRecordName, OdString(L"Duplicate name \"") + name + L"\"");
        }
    }
    // The index is updated while m_name still holds the old name, which renamed needs in order to
    // find the old bucket.
    if (table)
        table->renamed(objectId(), m_name, name);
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
    // has ignores erased records, so a new record may reuse the name of an erased one.
    if (has(name))
        throw OdError(eDuplicateRecordName, OdString(L"Duplicate name \"") + name + L"\"");
    const OdDbObjectId id = db->addOdDbObject(record, objectId());
    // The position is the record's index in m_records, taken before the push so that it points at
    // the new id.
    m_byName.emplace(nameHash(name), m_records.size());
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

// The first record of that name in the order they were added that is not erased, else the first
// erased one.
OdDbObjectId OdDbSymbolTable::getAt(const OdString& name, bool getErasedRecord) const
{
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t live = kNone, erased = kNone;
    const auto [first, last] = m_byName.equal_range(nameHash(name));
    for (auto entry = first; entry != last; ++entry)
    {
        const std::size_t position = entry->second;
        const OdDbObjectId& recordId = m_records[position];
        const auto* record = static_cast<const OdDbSymbolTableRecord*>(objectOf(recordId));
        if (!record || record->getName().iCompare(name) != 0)
            continue;
        // In each group the lowest position wins, rather than the first entry met, because renamed
        // re-inserts entries and can change their order within a bucket.
        std::size_t& match = recordId.isErased() ? erased : live;
        match = std::min(match, position);
    }
    if (live != kNone)
        return m_records[live];
    return getErasedRecord && erased != kNone ? m_records[erased] : OdDbObjectId();
}

void OdDbSymbolTable::renamed(const OdDbObjectId& id, const OdString& previous, const OdString& name)
{
    const auto [first, last] = m_byName.equal_range(nameHash(previous));
    // Only this id's entry moves; other records with the same hash keep theirs, and an id that is
    // not found leaves the index unchanged.
    for (auto entry = first; entry != last; ++entry)
        if (m_records[entry->second] == id)
        {
            const std::size_t position = entry->second;
            m_byName.erase(entry);
            m_byName.emplace(nameHash(name), position);
            return;
        }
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
