// Erasing members of a selection set, and the mesh test by exact class.
#include <gtest/gtest.h>

#include <vector>

#include "BridgeTestSupport.h"

using bridge_test::Append;
using bridge_test::ErrorTextGuard;

// A face subclass registered under its own class name but with the same DXF name "3DFACE" as a
// plain face, so the mesh checks can show that they go by exact class rather than by DXF name or
// by inheritance.
class TestDerivedFace : public OdDbFace
{
    ODRX_DECLARE_MEMBERS(TestDerivedFace);
};
ODRX_DEFINE_MEMBERS(TestDerivedFace, OdDbFace, L"TestDerivedFace", L"3DFACE")

namespace
{
// Each value adds one member to a Selection. kLayer adds layer zero's record instead of an entity,
// to show how the erase calls treat a member that is no entity.
enum Kind
{
    kLine,
    kFace,
    kSolid2d,
    kPolyFaceMesh,
    kPolygonMesh,
    kDerivedFace,
    kSolid3d,
    kLayer // a member that is no entity
};

// For kLayer this gives a null pointer. Selection never calls it for kLayer, and IsMesh's cases
// leave kLayer out.
OdDbEntityPtr NewEntity(Kind kind)
{
    switch (kind)
    {
    case kLine:
        return OdDbEntityPtr(OdDbLine::createObject());
    case kFace:
        return OdDbEntityPtr(OdDbFace::createObject());
    case kSolid2d:
        return OdDbEntityPtr(OdDbSolid::createObject());
    case kPolyFaceMesh:
        return OdDbEntityPtr(OdDbPolyFaceMesh::createObject());
    case kPolygonMesh:
        return OdDbEntityPtr(OdDbPolygonMesh::createObject());
    case kDerivedFace:
        return OdDbEntityPtr(TestDerivedFace::createObject());
    case kSolid3d:
        return OdDbEntityPtr(OdDb3dSolid::createObject());
    case kLayer:
        break;
    }
    return OdDbEntityPtr();
}

// A drawing whose selection set holds one member of each kind given, in that order.
struct Selection
{
    OdDbDatabasePtr db = bridge_test::NewDrawing();
    OdDbSelectionSetPtr set = OdDbSelectionSet::createObject(db.get());
    std::vector<OdDbObjectId> ids;

    // Members are appended in the order given, and ids keeps the same order. A test's index and
    // its expected erased flags therefore line up with the list of kinds.
    explicit Selection(const std::vector<Kind>& kinds)
    {
        for (Kind kind : kinds)
        {
            ids.push_back(kind == kLayer ? db->getLayerZeroId() : Append(db, NewEntity(kind)));
            set->append(ids.back());
        }
    }

    // Gives one flag per member, in selection order, so a whole expectation such as {false, true}
    // can be compared in one step.
    std::vector<bool> Erased() const
    {
        std::vector<bool> erased;
        for (const OdDbObjectId& id : ids)
            erased.push_back(id.isErased());
        return erased;
    }
};
} // namespace

// The index counts every member, entity or not. With {kLayer, kLine}, index 1 erases the line and
// index 0 erases nothing. An index out of range, a non-entity or an empty set still returns 1 and
// erases nothing.
TEST(EraseEntityInSelectionSet, CounterCountsEveryMemberEntityOrNot)
{
    struct Case
    {
        const char* what;
        std::vector<Kind> members;
        int index;
        std::vector<bool> erased;
    } const cases[] = {
        {"first", {kLine, kFace}, 0, {true, false}},
        {"last", {kLine, kFace, kSolid2d}, 2, {false, false, true}},
        {"behind a non-entity", {kLayer, kLine}, 1, {false, true}},
        {"the non-entity itself", {kLayer, kLine}, 0, {false, false}},
        {"index equal to the count", {kLine, kFace}, 2, {false, false}},
        {"negative index", {kLine, kFace}, -1, {false, false}},
        {"empty set", {}, 0, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Selection selection(c.members);
        // The result is 1 in every case, including those where nothing is erased.
        EXPECT_EQ(QVLDD::EraseEntityInSelectionSet(selection.set, c.index), 1);
        EXPECT_EQ(selection.Erased(), c.erased);
    }
}

TEST(EraseEntitiesInSelectionSet, ErasesEveryEntityAndNothingElse)
{
    Selection selection({kLine, kLayer, kFace, kSolid3d});
    EXPECT_EQ(QVLDD::EraseEntitiesInSelectionSet(selection.set), 1);
    EXPECT_EQ(selection.Erased(), (std::vector<bool>{true, false, true, true}));

    Selection empty({});
    EXPECT_EQ(QVLDD::EraseEntitiesInSelectionSet(empty.set), 1);
}

TEST(EraseMeshesInSelectionSet, ErasesTheFourMeshKindsByExactClassOnly)
{
    Selection selection(
        {kLine, kFace, kSolid2d, kPolygonMesh, kPolyFaceMesh, kDerivedFace, kSolid3d, kLayer});
    EXPECT_EQ(QVLDD::EraseMeshesInSelectionSet(selection.set), 1);
    EXPECT_EQ(selection.Erased(), (std::vector<bool>{false, true, true, true, true, false, false, false}));

    Selection empty({});
    EXPECT_EQ(QVLDD::EraseMeshesInSelectionSet(empty.set), 1);
}

// Index 5 is past the three members, so the single-entity erase has to walk over the erased second
// member. Opening that member raises eWasErased. Each call then returns 0 with that description as
// its error text, and members already erased stay erased.
TEST(EraseInSelectionSet, MemberThatCannotBeOpenedFailsTheWalkAndKeepsWhatWasErased)
{
    ErrorTextGuard guard;
    using Erase = int (*)(OdDbSelectionSetPtr);
    const Erase operations[] = {[](OdDbSelectionSetPtr set)
                                { return QVLDD::EraseEntityInSelectionSet(set, 5); },
                                &QVLDD::EraseEntitiesInSelectionSet, &QVLDD::EraseMeshesInSelectionSet};
    for (Erase erase : operations)
    {
        Selection selection({kFace, kLine, kFace});
        // The middle member is erased before the call, so the walk fails on it when it tries to
        // open it.
        selection.ids[1].safeOpenObject(OdDb::kForWrite)->erase(true);
        // The error text is cleared so the check below can only pass if this call set it.
        QVLDD::SetError(L"");
        EXPECT_EQ(erase(selection.set), 0);
        EXPECT_EQ(QVLDD::GetError(), OdError(eWasErased).description().c_str());
        // The walk stopped at the erased member: the face behind it is untouched.
        EXPECT_FALSE(selection.ids[2].isErased());
    }
    // A null set gives 0 and the null-pointer description as its error text, without throwing.
    EXPECT_EQ(QVLDD::EraseEntitiesInSelectionSet(OdDbSelectionSetPtr()), 0);
    EXPECT_EQ(QVLDD::GetError(), OdError(eNullObjectPointer).description().c_str());
}

// A face, a 2D solid and both mesh kinds give 1. The derived face gives 0 even though its DXF name
// matches a face, and a line or 3D solid also gives 0.
TEST(IsMesh, TellsTheFourMeshClassesByExactName)
{
    const struct
    {
        Kind kind;
        int mesh;
    } cases[] = {{kLine, 0},        {kFace, 1},        {kSolid2d, 1}, {kPolyFaceMesh, 1},
                 {kPolygonMesh, 1}, {kDerivedFace, 0}, {kSolid3d, 0}};
    for (const auto& c : cases)
    {
        // The trace shows the enum's numeric value, not its name.
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(QVLDD::IsMesh(NewEntity(c.kind)), c.mesh);
    }
    // No handler: the SDK's error reaches the caller.
    EXPECT_THROW(QVLDD::IsMesh(OdDbEntityPtr()), OdError);
}
