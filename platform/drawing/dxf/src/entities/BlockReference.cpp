// INSERT: a block reference by the block's name, placed in its object coordinate system.
#include "drawing/DbBlockReference.h"
#include "entities/FieldTable.h"

namespace dxf::detail
{
namespace
{
using Reference = OdDbBlockReference;

OdGeVector3d ReferenceNormal(const Reference& reference)
{
    return reference.normal();
}

const FieldTable<Reference>& InsertTable()
{
    using F = Fields<Reference>;
    static const FieldTable<Reference> table{
        "INSERT",
        {F::subclass("AcDbBlockReference"), F::recordName<&Reference::blockTableRecord>(2),
         F::ocsPoint<&Reference::position, &Reference::setPosition>(10),
         F::scale<&Reference::scaleFactors, &Reference::setScaleFactors>(),
         F::angle<&Reference::rotation, &Reference::setRotation>(50),
         F::extrusion<&Reference::normal, &Reference::setNormal>()},
        &ReferenceNormal};
    return table;
}

// The ATTRIB records that follow are kept with the reference as the file held them.
OdDbEntityPtr ReadInsert(const EntityRecord& record, const FollowingRecords&, ReadContext& in)
{
    const Tag* name = record.find(2);
    const OdDbObjectId blockId = name ? in.blockId(name->value) : OdDbObjectId::kNull;
    if (blockId.isNull())
    {
        in.skip("INSERT without a block", record.line, name ? in.shown(name->value) : OdString());
        return OdDbEntityPtr();
    }
    OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    in.applyProperties(*reference, record);
    InsertTable().read(*reference, record, in);
    reference->setBlockTableRecord(blockId);
    // The drawing keeps it; readers draw nothing or refuse it, so the user hears of it.
    if (blockId == in.database().getModelSpaceId() || blockId == in.database().getPaperSpaceId())
        in.warn(record.line, OdString(L"INSERT of the layout \"") + in.shown(name->value) +
                                 L"\": a layout is no block to insert; kept as the file holds it");
    if (record.integer(70, 1) > 1 || record.integer(71, 1) > 1)
        in.warn(record.line, L"INSERT with rows and columns: only the first reference is kept");
    return OdDbEntityPtr(reference);
}

const bool registered =
    RegisterEntityKind({"INSERT", L"AcDbBlockReference", &WriteByTable<Reference, InsertTable>, &ReadInsert});
} // namespace
} // namespace dxf::detail
