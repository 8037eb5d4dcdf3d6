// Copies of the solids, bodies and regions of model space, block references opened up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BridgeTestSupport.h"

using bridge_test::Append;
using bridge_test::ErrorTextGuard;
using EntityArray = OdArray<OdSmartPtr<OdDbEntity>, OdObjectsAllocator<OdSmartPtr<OdDbEntity>>>;

// Classes derived under names of their own: neither is collected nor opened up.
class TestDerivedSolid : public OdDb3dSolid
{
    // Gives the class a runtime class of its own, so that isA()->name() reports "TestDerivedSolid"
    // rather than AcDb3dSolid.
    ODRX_DECLARE_MEMBERS(TestDerivedSolid);
};
// The DXF name is the base's own, so only the class name sets this class apart from a plain solid.
ODRX_DEFINE_MEMBERS(TestDerivedSolid, OdDb3dSolid, L"TestDerivedSolid", L"3DSOLID")

class TestDerivedReference : public OdDbBlockReference
{
    ODRX_DECLARE_MEMBERS(TestDerivedReference);
};
ODRX_DEFINE_MEMBERS(TestDerivedReference, OdDbBlockReference, L"TestDerivedReference", L"INSERT")

namespace
{
// A new entity of type T that is not in any database, whose ACIS data holds `sat` as its SAT text.
// The text serves only as a label that Describe reads back to tell the copies apart.
template <class T> OdDbEntityPtr AcisEntity(const char* sat)
{
    OdSmartPtr<T> entity = T::createObject();
    OdDbAcisData data;
    data.setSatText(OdString(sat));
    entity->setAcisData(data);
    return OdDbEntityPtr(entity);
}

// Adds an empty block of that name to the block table and returns its id, which Append then takes
// as the owner to add entities to.
OdDbObjectId NewBlock(const OdDbDatabasePtr& db, const wchar_t* name)
{
    OdDbSymbolTablePtr blocks = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(name);
    return blocks->add(block);
}

// A plain block reference by default; TestDerivedReference can be given to test a derived class.
template <class Reference = OdDbBlockReference>
OdDbEntityPtr ReferenceTo(const OdDbObjectId& blockId, const OdGePoint3d& position = OdGePoint3d())
{
    OdSmartPtr<Reference> reference = Reference::createObject();
    reference->setBlockTableRecord(blockId);
    reference->setPosition(position);
    return OdDbEntityPtr(reference);
}

// A line from the origin to (1,0,0). It has no ACIS data, so it is never collected and serves as
// filler or as an entry that must stay in place.
OdDbEntityPtr Line()
{
    OdDbLinePtr line = OdDbLine::createObject();
    line->setEndPoint(OdGePoint3d(1, 0, 0));
    return OdDbEntityPtr(line);
}

struct Collected
{
    std::wstring className;
    std::string sat;
};

// Reduces each entry to its class name and SAT text, keeping the array's order so that the
// comparison also checks order. Entities that are not solids, bodies or regions get an empty SAT
// text.
std::vector<Collected> Describe(const EntityArray& entities)
{
    std::vector<Collected> result;
    for (unsigned int i = 0; i < entities.length(); ++i)
    {
        const OdDbEntityPtr& entity = entities[i];
        std::string sat;
        if (OdDb3dSolidPtr solid = OdDb3dSolid::cast(entity); !solid.isNull())
            sat = framework::ToUtf8(CString(solid->acisData().satText().str()));
        else if (OdDbBodyPtr body = OdDbBody::cast(entity); !body.isNull())
            sat = framework::ToUtf8(CString(body->acisData().satText().str()));
        else if (OdDbRegionPtr region = OdDbRegion::cast(entity); !region.isNull())
            sat = framework::ToUtf8(CString(region->acisData().satText().str()));
        result.push_back({entity->isA()->name().str(), sat});
    }
    return result;
}

// Needed by EXPECT_EQ to compare vectors of Collected.
bool operator==(const Collected& a, const Collected& b)
{
    return a.className == b.className && a.sat == b.sat;
}
} // namespace

// Model space holds a line, a surface, an erased solid and a derived solid besides one solid, body
// and region. Only those three are expected, in model space order, after the line that was already
// in the array.
TEST(AcisCollection, CopiesSolidsBodiesAndRegionsOfModelSpaceBehindEarlierEntries)
{
    OdDbDatabasePtr db = bridge_test::NewDrawing();
    Append(db, Line());
    const OdDbObjectId solidId = Append(db, AcisEntity<OdDb3dSolid>("solid"));
    Append(db, AcisEntity<OdDbBody>("body"));
    Append(db, AcisEntity<OdDbSurface>("surface"));
    Append(db, AcisEntity<OdDbRegion>("region"));
    const OdDbObjectId erasedId = Append(db, AcisEntity<OdDb3dSolid>("erased"));
    // Erased, but still in model space; the collection must pass over it.
    erasedId.safeOpenObject(OdDb::kForWrite)->erase(true);
    Append(db, AcisEntity<TestDerivedSolid>("derived"));

    EntityArray entities;
    // An entry made before the call; it must stay first, with the copies appended behind it.
    entities.append(Line());
    ASSERT_EQ(QVLDD::GetACISEntities(db, entities), 1);

    const std::vector<Collected> expected = {
        {L"AcDbLine", ""}, {L"AcDb3dSolid", "solid"}, {L"AcDbBody", "body"}, {L"AcDbRegion", "region"}};
    EXPECT_EQ(Describe(entities), expected);

    // Copies, not the drawing's own entities: changing one leaves the drawing as it was.
    ASSERT_EQ(entities.length(), 4u);
    // A copy is not database-resident, while the drawing's own entity would be.
    EXPECT_FALSE(entities[1]->isDBRO());
    OdDb3dSolidPtr copy = entities[1];
    OdDbAcisData changed;
    changed.setSatText(L"changed");
    copy->setAcisData(changed);
    // Both the ACIS data and a general property are changed on the copy, so that the check below
    // covers both.
    copy->setColorIndex(1);
    OdDb3dSolidPtr original = solidId.safeOpenObject();
    EXPECT_EQ(original->acisData().satText(), L"solid");
    // The drawing's solid keeps its default ByLayer colour, so the copy's colour change did not
    // reach it.
    EXPECT_EQ(original->colorIndex(), OdCmEntityColor(OdCmEntityColor::kByLayer).colorIndex());
}

TEST(AcisCollection, EmptyModelSpaceLeavesTheArrayAsItWas)
{
    OdDbDatabasePtr db = bridge_test::NewDrawing();
    EntityArray entities;
    // With nothing to collect, the call still succeeds and appends nothing.
    EXPECT_EQ(QVLDD::GetACISEntities(db, entities), 1);
    EXPECT_EQ(entities.length(), 0u);
}

// Exploding the reference to Outer gives its region and then, through the nested reference,
// Inner's body; Inner's line is not collected. The Locked block may not be exploded and Hidden is
// reached only through a derived class, so neither solid appears. The top solid comes last, in
// model space order.
TEST(AcisCollection, OpensUpNestedReferencesButNotUnexplodableBlocksOrDerivedReferences)
{
    OdDbDatabasePtr db = bridge_test::NewDrawing();
    // Outer holds a region and a reference to Inner, which holds a body.
    const OdDbObjectId inner = NewBlock(db, L"Inner");
    Append(db, AcisEntity<OdDbBody>("inner body"), inner);
    Append(db, Line(), inner);
    const OdDbObjectId outer = NewBlock(db, L"Outer");
    Append(db, AcisEntity<OdDbRegion>("outer region"), outer);
    Append(db, ReferenceTo(inner, OdGePoint3d(5, 0, 0)), outer);
    // A block that may not be exploded, and one reached only through a derived reference.
    const OdDbObjectId locked = NewBlock(db, L"Locked");
    Append(db, AcisEntity<OdDb3dSolid>("locked solid"), locked);
    {
        OdDbBlockTableRecordPtr block = locked.safeOpenObject(OdDb::kForWrite);
        block->setExplodable(false);
    }
    const OdDbObjectId hidden = NewBlock(db, L"Hidden");
    Append(db, AcisEntity<OdDb3dSolid>("hidden solid"), hidden);

    Append(db, ReferenceTo(outer, OdGePoint3d(0, 0, 10)));
    Append(db, ReferenceTo(locked));
    Append(db, ReferenceTo<TestDerivedReference>(hidden));
    Append(db, AcisEntity<OdDb3dSolid>("top solid"));

    EntityArray entities;
    ASSERT_EQ(QVLDD::GetACISEntities(db, entities), 1);
    const std::vector<Collected> expected = {
        {L"AcDbRegion", "outer region"}, {L"AcDbBody", "inner body"}, {L"AcDb3dSolid", "top solid"}};
    EXPECT_EQ(Describe(entities), expected);

    // Pieces of an exploded reference are placed where the reference shows them.
    ASSERT_EQ(entities.length(), 3u);
    OdDbBodyPtr innerBody = entities[1];
    const OdGeMatrix3d placed = innerBody->acisData().transform();
    // The offsets compose: Inner's (5,0,0) inside Outer plus Outer's (0,0,10) in model space gives
    // (5,0,10).
    EXPECT_EQ(placed.translation(), OdGeVector3d(5, 0, 10));
}

TEST(AcisCollection, OneEntityThatFailsLeavesItsReasonAndTheWalkGoesOn)
{
    ErrorTextGuard guard;
    OdDbDatabasePtr db = bridge_test::NewDrawing();
    EntityArray entities;
    // A null entity cannot be examined: the SDK's error is caught for this entity alone.
    EXPECT_EQ(QVLDD::GetACISEntity(db, OdDbEntityPtr(), entities), 0);
    // The error text is the description of the SDK's null-object error, with nothing appended.
    EXPECT_EQ(QVLDD::GetError(), OdError(eNullObjectPointer).description().c_str());
    EXPECT_EQ(entities.length(), 0u);

    // A reference whose block has been erased fails to open it; the walk still collects the rest.
    const OdDbObjectId gone = NewBlock(db, L"Gone");
    Append(db, AcisEntity<OdDbRegion>("in gone"), gone);
    Append(db, ReferenceTo(gone));
    Append(db, AcisEntity<OdDbRegion>("after"));
    gone.safeOpenObject(OdDb::kForWrite)->erase(true);
    // Cleared so that the check below sees only the text left by the walk.
    QVLDD::SetError(L"");
    // The walk still succeeds even though one reference failed.
    ASSERT_EQ(QVLDD::GetACISEntities(db, entities), 1);
    EXPECT_EQ(Describe(entities), (std::vector<Collected>{{L"AcDbRegion", "after"}}));
    // The failed reference's reason stays in the error text after the walk.
    EXPECT_EQ(QVLDD::GetError(), OdError(eWasErased).description().c_str());
}

TEST(AcisCollection, ModelSpaceThatCannotBeReadFailsTheWalk)
{
    ErrorTextGuard guard;
    EntityArray entities;
    entities.append(Line());
    // A null database fails the whole walk with the null-object error, and the entry that was
    // already in the array is kept.
    EXPECT_EQ(QVLDD::GetACISEntities(OdDbDatabasePtr(), entities), 0);
    EXPECT_EQ(QVLDD::GetError(), OdError(eNullObjectPointer).description().c_str());
    EXPECT_EQ(entities.length(), 1u);
}
