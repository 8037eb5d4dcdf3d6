#pragma once
// The block table and its records: model space, paper space and named blocks, each holding
// entities in the order they were appended.
#include <vector>

#include "drawing/BulkAllocator.h"
#include "drawing/DbObjectIterator.h"
#include "drawing/DbSymbolTable.h"
#include "drawing/GePoint3d.h"

class OdDbEntity;

// The entity list of a block; a million ids grow without page faults.
typedef std::vector<OdDbObjectId, OdDbBulkAllocator<OdDbObjectId>> OdDbObjectIdVector;

class DRAWING_API OdDbBlockTableRecord : public OdDbSymbolTableRecord
{
    ODRX_DECLARE_MEMBERS(OdDbBlockTableRecord);

public:
    // Appends an entity that belongs to no database yet and gives its new id. Gives the null id
    // when the entity is null or already in a database, when this block is in no database, or
    // when the entity is a reference that would make a block contain itself. Raises
    // OdError(eNotOpenForWrite) when the block is not open for write.
    OdDbObjectId appendOdDbEntity(OdDbEntity* entity);
    // Walks the entities in the order they were appended.
    OdDbObjectIteratorPtr newIterator(bool atBeginning = true, bool skipErased = true,
                                      bool sorted = false) const;

    OdGePoint3d origin() const { return m_origin; }
    void setOrigin(const OdGePoint3d& origin);
    bool explodable() const { return m_explodable; }
    void setExplodable(bool explodable);
    OdString comments() const { return m_comments; }
    void setComments(const OdString& comments);
    // Model space and paper space.
    bool isLayout() const;
    bool isAnonymous() const;

    // The entities, erased ones included, in the order they were appended.
    const OdDbObjectIdVector& entityIds() const { return m_entities; }

protected:
    // Model space and paper space cannot be erased.
    OdResult subErase(bool eraseIt) override;

private:
    friend struct BlockNestingAccess;
    OdDbObjectIdVector m_entities;
    // The references that name this block, wherever they are.
    std::vector<OdDbObjectId> m_referencesTo;
    OdGePoint3d m_origin;
    OdString m_comments;
    bool m_explodable = true;
};
typedef OdSmartPtr<OdDbBlockTableRecord> OdDbBlockTableRecordPtr;

class DRAWING_API OdDbBlockTable : public OdDbSymbolTable
{
    ODRX_DECLARE_MEMBERS(OdDbBlockTable);

public:
    // "*Model_Space" and "*Paper_Space".
    static const OdString& modelSpaceName();
    static const OdString& paperSpaceName();

protected:
    const OdRxClass* recordClass() const override;
    bool isValidName(const OdString& name) const override;
};
typedef OdSmartPtr<OdDbBlockTable> OdDbBlockTablePtr;
