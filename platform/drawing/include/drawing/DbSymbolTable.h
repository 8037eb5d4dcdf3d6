#pragma once
// Symbol tables (blocks, layers, line types, text styles) and their named records. Names are
// compared without regard to letter case.
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "drawing/DbObject.h"

class DRAWING_API OdDbSymbolTableRecord : public OdDbObject
{
    ODRX_DECLARE_MEMBERS(OdDbSymbolTableRecord);

public:
    OdString getName() const { return m_name; }
    // Raises OdError(eInvalidSymbolTableName) for an empty name or one with a character that
    // names may not hold, OdError(eDuplicateRecordName) when its table has the name already.
    void setName(const OdString& name);

private:
    OdString m_name;
};
typedef OdSmartPtr<OdDbSymbolTableRecord> OdDbSymbolTableRecordPtr;

class DRAWING_API OdDbSymbolTableIterator : public OdRxObject
{
    ODRX_DECLARE_MEMBERS(OdDbSymbolTableIterator);

public:
    virtual bool done() const = 0;
    virtual void start(bool atBeginning = true, bool skipErased = true) = 0;
    virtual void step(bool forward = true, bool skipErased = true) = 0;
    virtual OdDbObjectId getRecordId() const = 0;
    virtual OdDbSymbolTableRecordPtr getRecord(OdDb::OpenMode mode = OdDb::kForRead,
                                               bool openErased = false) const = 0;
};
typedef OdSmartPtr<OdDbSymbolTableIterator> OdDbSymbolTableIteratorPtr;

class DRAWING_API OdDbSymbolTable : public OdDbObject
{
    ODRX_DECLARE_MEMBERS(OdDbSymbolTable);

public:
    // Adds a record that belongs to no database yet and gives its id. Raises OdError:
    // eNotOpenForWrite, eNoDatabase (table outside a database), eAlreadyInDb,
    // eWrongObjectType (a record of another table), eInvalidSymbolTableName, eDuplicateRecordName.
    OdDbObjectId add(OdDbSymbolTableRecord* record);
    bool has(const OdString& name) const;
    bool has(const OdDbObjectId& id) const;
    // The id of the record of that name, or the null id.
    OdDbObjectId getAt(const OdString& name, bool getErasedRecord = false) const;
    // The record of that name opened, or null.
    OdDbSymbolTableRecordPtr getAt(const OdString& name, OdDb::OpenMode mode,
                                   bool getErasedRecord = false) const;
    // Records in the order they were added.
    OdDbSymbolTableIteratorPtr newIterator(bool atBeginning = true, bool skipErased = true) const;

    // The records, erased ones included, in the order they were added.
    const std::vector<OdDbObjectId>& recordIds() const { return m_records; }

protected:
    // The class of the records this table holds.
    virtual const OdRxClass* recordClass() const;
    // Checks a name for this table; blocks allow a leading '*'.
    virtual bool isValidName(const OdString& name) const;

private:
    friend class OdDbSymbolTableRecord;
    // Keeps the index of names up to date when a record of the table changes its name.
    void renamed(const OdDbObjectId& id, const OdString& previous, const OdString& name);

    std::vector<OdDbObjectId> m_records;
    // Positions in m_records by a hash of the record's name in lower case: a drawing of many
    // blocks or layers finds each by name without a walk through all of them.
    std::unordered_multimap<std::size_t, std::size_t> m_byName;
};
typedef OdSmartPtr<OdDbSymbolTable> OdDbSymbolTablePtr;

// True when name is a valid record name (not empty, at most 255 characters, none of <>/\":;?*|,=`).
DRAWING_API bool odDbIsValidSymbolName(const OdString& name, bool allowLeadingStar = false);
