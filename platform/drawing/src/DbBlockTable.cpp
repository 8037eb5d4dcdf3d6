/*
 * Each block table record owns a list of entity ids, and the table supplies the two layout names
 * and the record class. Appending an entity adds it to the database under its record. For a block
 * reference, appending first refuses a nesting cycle and afterwards notes the reference with its
 * target block.
 */
#include "drawing/DbBlockTable.h"

#include "BlockNesting.h"
#include "DbStub.h"
#include "IdListIterators.h"
#include "drawing/DbBlockReference.h"
#include "drawing/DbDatabase.h"

ODRX_DEFINE_MEMBERS(OdDbBlockTableRecord, OdDbSymbolTableRecord, L"AcDbBlockTableRecord", L"BLOCK_RECORD")
ODRX_DEFINE_MEMBERS(OdDbBlockTable, OdDbSymbolTable, L"AcDbBlockTable", L"TABLE")

const OdString& OdDbBlockTable::modelSpaceName()
{
    static const OdString name(L"*Model_Space");
    return name;
}

const OdString& OdDbBlockTable::paperSpaceName()
{
    static const OdString name(L"*Paper_Space");
    return name;
}

const OdRxClass* OdDbBlockTable::recordClass() const
{
    return OdDbBlockTableRecord::rxClassObject();
}

bool OdDbBlockTable::isValidName(const OdString& name) const
{
    return odDbIsValidSymbolName(name, true);
}

OdDbObjectId OdDbBlockTableRecord::appendOdDbEntity(OdDbEntity* entity)
{
    assertWriteEnabled();
    OdDbDatabase* db = database();
    // A null entity, an entity already in a database, or a record not yet in one gets the null id,
    // and nothing changes.
    if (!entity || entity->isDBRO() || !db)
        return OdDbObjectId::kNull;
    const OdDbBlockReference* reference = OdDbBlockReference::cast(entity).get();
    // A reference to a block that reaches this one would close a cycle, so it is refused with the
    // null id before anything is added.
    if (reference && BlockReaches(reference->blockTableRecord(), objectId()))
        return OdDbObjectId::kNull;
    const OdDbObjectId id = db->addOdDbObject(entity, objectId());
    m_entities.push_back(id);
    if (reference)
        NoteReferenceTo(reference->blockTableRecord(), id);
    return id;
}

OdDbObjectIteratorPtr OdDbBlockTableRecord::newIterator(bool atBeginning, bool skipErased, bool) const
{
    return OdDbObjectIteratorPtr(new EntityIdIterator(this, m_entities, atBeginning, skipErased));
}

void OdDbBlockTableRecord::setOrigin(const OdGePoint3d& origin)
{
    assertWriteEnabled();
    m_origin = origin;
}

void OdDbBlockTableRecord::setExplodable(bool explodable)
{
    assertWriteEnabled();
    m_explodable = explodable;
}

void OdDbBlockTableRecord::setComments(const OdString& comments)
{
    assertWriteEnabled();
    m_comments = comments;
}

bool OdDbBlockTableRecord::isLayout() const
{
    const OdString name = getName();
    // The comparison ignores case, so "*MODEL_SPACE" also counts as a layout.
    return name.iCompare(OdDbBlockTable::modelSpaceName()) == 0 ||
           name.iCompare(OdDbBlockTable::paperSpaceName()) == 0;
}

bool OdDbBlockTableRecord::isAnonymous() const
{
    const OdString name = getName();
    // Any other name that starts with '*' and is longer than the star alone is anonymous.
    return !isLayout() && name.getLength() > 1 && name.getAt(0) == L'*';
}

OdResult OdDbBlockTableRecord::subErase(bool eraseIt)
{
    // Layouts cannot be erased, while unerasing always succeeds.
    if (eraseIt && isLayout())
        return eNotApplicable;
    return eOk;
}
