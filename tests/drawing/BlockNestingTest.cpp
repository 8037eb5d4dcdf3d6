// Blocks nested in blocks: the search that keeps a block from holding itself, and the extents of a
// reference, against the plain recursive walks on drawings that nest, share, re-point and erase
// references in random order; and nestings far deeper or wider than a recursion could walk.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>

#include "DrawingSdk.h"

namespace
{
using Handles = std::set<OdUInt64>;

// The plain roads, recursive: what the drawing answered when its blocks nested a few levels deep.
bool plainReaches(const OdDbObjectId& from, const OdDbObjectId& to, Handles& seen)
{
    if (from.isNull())
        return false;
    if (from == to)
        return true;
    if (!seen.insert(from.getHandle().value()).second)
        return false;
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(from.openObject());
    if (block.isNull())
        return false;
    for (const OdDbObjectId& id : block->entityIds())
    {
        OdDbBlockReferencePtr reference = OdDbBlockReference::cast(id.openObject());
        if (!reference.isNull() && plainReaches(reference->blockTableRecord(), to, seen))
            return true;
    }
    return false;
}

bool plainReaches(const OdDbObjectId& from, const OdDbObjectId& to)
{
    Handles seen;
    return !to.isNull() && plainReaches(from, to, seen);
}

OdResult plainExtents(const OdDbBlockReference& reference, OdGeExtents3d& extents)
{
    extents = OdGeExtents3d();
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(reference.blockTableRecord().openObject());
    if (block.isNull())
        return eNotApplicable;
    const OdGeMatrix3d xform = reference.blockTransform();
    for (const OdDbObjectId& id : block->entityIds())
    {
        OdDbEntityPtr entity = OdDbEntity::cast(id.openObject());
        if (entity.isNull())
            continue;
        OdGeExtents3d part;
        OdDbBlockReferencePtr nested = OdDbBlockReference::cast(entity);
        const OdResult status = nested.isNull() ? entity->getGeomExtents(part) : plainExtents(*nested, part);
        if (status == eOk)
        {
            part.transformBy(xform);
            extents.addExt(part);
        }
    }
    return extents.isValidExtents() ? eOk : eNotApplicable;
}

// How many entity boxes the plain road measures for a reference to the block.
double plainBoxes(const OdDbObjectId& blockId)
{
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(blockId.openObject());
    double boxes = 0.0;
    for (const OdDbObjectId& id : block.isNull() ? OdDbObjectIdVector() : block->entityIds())
    {
        OdDbEntityPtr entity = OdDbEntity::cast(id.openObject());
        OdDbBlockReferencePtr nested = OdDbBlockReference::cast(entity);
        boxes += entity.isNull() ? 0.0 : nested.isNull() ? 1.0 : plainBoxes(nested->blockTableRecord());
    }
    return boxes;
}

void expectSameBox(const OdGeExtents3d& got, const OdGeExtents3d& plain, const std::string& where)
{
    ASSERT_EQ(got.isValidExtents(), plain.isValidExtents()) << where;
    if (!plain.isValidExtents())
        return;
    for (unsigned int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(got.minPoint()[i], plain.minPoint()[i]) << where << " axis " << i;
        EXPECT_EQ(got.maxPoint()[i], plain.maxPoint()[i]) << where << " axis " << i;
    }
}

class Nesting
{
public:
    OdDbObjectId addBlock(const std::string& name)
    {
        OdDbBlockTablePtr blocks = m_db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
        OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
        block->setName(OdString(std::wstring(name.begin(), name.end()).c_str()));
        return blocks->add(block);
    }
    OdDbObjectId append(const OdDbObjectId& blockId, OdDbEntity* entity)
    {
        OdDbBlockTableRecordPtr block = blockId.safeOpenObject(OdDb::kForWrite);
        return block->appendOdDbEntity(entity);
    }
    OdDbObjectId appendLine(const OdDbObjectId& blockId, const OdGePoint3d& start, const OdGePoint3d& end)
    {
        OdDbLinePtr line = OdDbLine::createObject();
        line->setStartPoint(start);
        line->setEndPoint(end);
        return append(blockId, line);
    }
    static OdDbBlockReferencePtr reference(const OdDbObjectId& blockId, const OdGePoint3d& position,
                                           double rotation = 0.0)
    {
        OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
        reference->setBlockTableRecord(blockId);
        reference->setPosition(position);
        reference->setRotation(rotation);
        return reference;
    }
    OdDbDatabase& db() { return *m_db; }

private:
    OdDbDatabasePtr m_db = OdDbDatabase::createObject();
};

// Random drawings: blocks made in random order, entities and placed references appended in
// random order (a block shared by many references at many levels), references erased, brought
// back and pointed at other blocks. Each refusal is the plain road's, and every reference
// measures as the plain road measures it, to the last bit.
class RandomNesting : public Nesting, public testing::TestWithParam<unsigned int>
{
protected:
    double coordinate() { return std::uniform_real_distribution<double>(-50.0, 50.0)(m_random); }
    OdGePoint3d point() { return OdGePoint3d(coordinate(), coordinate(), coordinate()); }
    std::size_t pick(std::size_t count)
    {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(m_random);
    }

    OdDbEntityPtr leaf()
    {
        switch (pick(3))
        {
        case 0:
        {
            OdDbLinePtr line = OdDbLine::createObject();
            line->setStartPoint(point());
            line->setEndPoint(point());
            return line;
        }
        case 1:
        {
            OdDbCirclePtr circle = OdDbCircle::createObject();
            circle->setCenter(point());
            circle->setRadius(1.0 + std::abs(coordinate()) / 10.0);
            circle->setNormal(OdGeVector3d(coordinate(), coordinate(), coordinate() + 60.0).normal());
            return circle;
        }
        default:
        {
            OdDbPointPtr dot = OdDbPoint::createObject();
            dot->setPosition(point());
            return dot;
        }
        }
    }

    OdDbBlockReferencePtr placed(const OdDbObjectId& blockId)
    {
        OdDbBlockReferencePtr made = reference(blockId, point(), coordinate() / 10.0);
        made->setScaleFactors(OdGeScale3d(0.5 + pick(4) / 2.0, pick(2) ? 1.0 : -2.0, 1.5));
        made->setNormal(OdGeVector3d(coordinate(), coordinate(), 30.0).normal());
        return made;
    }

    std::mt19937 m_random{GetParam()};
};

TEST_P(RandomNesting, RefusalsAndExtentsAreThePlainOnes)
{
    std::vector<OdDbObjectId> blocks;
    for (int i = 0; i < 24; ++i)
        blocks.push_back(addBlock("B" + std::to_string(pick(1000000)) + "_" + std::to_string(i)));
    std::vector<OdDbObjectId> holders = blocks;
    holders.push_back(db().getModelSpaceId());
    std::vector<OdDbObjectId> references;
    int refused = 0;
    for (int step = 0; step < 600; ++step)
    {
        const OdDbObjectId holder = holders[pick(holders.size())];
        const std::size_t action = pick(10);
        if (action < 3)
            EXPECT_FALSE(append(holder, leaf()).isNull());
        else if (action < 7)
        {
            const OdDbObjectId named = blocks[pick(blocks.size())];
            const bool cycle = plainReaches(named, holder);
            const OdDbObjectId id = append(holder, placed(named));
            EXPECT_EQ(id.isNull(), cycle) << "step " << step;
            refused += cycle;
            if (!id.isNull())
                references.push_back(id);
        }
        else if (!references.empty())
        {
            OdDbBlockReferencePtr chosen =
                references[pick(references.size())].safeOpenObject(OdDb::kForWrite, true);
            // Bringing an erased reference back is not checked (as in the SDK): one that would
            // close a cycle stays erased here, since the plain walks could not end on it.
            if (action == 7)
            {
                if (!chosen->isErased())
                    chosen->erase();
                else if (!plainReaches(chosen->blockTableRecord(), chosen->ownerId()))
                    chosen->erase(false);
            }
            else if (!chosen->isErased())
            {
                const OdDbObjectId named = blocks[pick(blocks.size())];
                const bool cycle = plainReaches(named, chosen->ownerId());
                bool thrown = false;
                try
                {
                    chosen->setBlockTableRecord(named);
                }
                catch (const OdError& error)
                {
                    thrown = true;
                    EXPECT_EQ(error.code(), eInvalidInput);
                }
                EXPECT_EQ(thrown, cycle) << "step " << step;
            }
        }
    }
    EXPECT_GT(refused, 0);

    for (const OdDbObjectId& from : holders)
        for (const OdDbObjectId& to : holders)
            EXPECT_EQ(odDbBlockReaches(from, to), plainReaches(from, to));
    int measured = 0;
    for (const OdDbObjectId& id : references)
    {
        OdDbBlockReferencePtr reference = id.safeOpenObject(OdDb::kForRead, true);
        // Under the million entity boxes that a reference is measured by one by one.
        ASSERT_LT(plainBoxes(reference->blockTableRecord()), 1e6);
        OdGeExtents3d got, plain;
        const OdResult status = reference->getGeomExtents(got);
        EXPECT_EQ(status, plainExtents(*reference, plain));
        expectSameBox(got, plain, "reference " + std::to_string(id.getHandle().value()));
        measured += status == eOk;
    }
    EXPECT_GT(measured, 10);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomNesting, testing::Values(1u, 2u, 3u, 4u, 5u, 6u));

// A chain of blocks, each holding a line and a reference to the next one step along x, built from
// either end: every append is checked, none walks the chain, and the chain is measured without
// a recursion as deep as the chain.
class DeepNesting : public Nesting, public testing::TestWithParam<bool>
{
};

TEST_P(DeepNesting, IsCheckedAndMeasuredWholeAtAnyDepth)
{
    constexpr int kDepth = 100000;
    const bool innermostFirst = GetParam();
    std::vector<OdDbObjectId> chain;
    for (int i = 0; i < kDepth; ++i)
        chain.push_back(addBlock("level " + std::to_string(i)));
    for (int k = 0; k < kDepth; ++k)
    {
        const int i = innermostFirst ? kDepth - 1 - k : k;
        appendLine(chain[i], OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 0));
        if (i + 1 < kDepth)
        {
            ASSERT_FALSE(append(chain[i], reference(chain[i + 1], OdGePoint3d(1, 0, 0))).isNull()) << i;
        }
    }
    EXPECT_TRUE(odDbBlockReaches(chain.front(), chain.back()));
    EXPECT_FALSE(odDbBlockReaches(chain.back(), chain.front()));
    EXPECT_TRUE(append(chain.back(), reference(chain.front(), OdGePoint3d::kOrigin)).isNull());

    OdDbBlockReferencePtr top = reference(chain.front(), OdGePoint3d(0, 0, 0));
    append(db().getModelSpaceId(), top);
    OdGeExtents3d extents;
    ASSERT_EQ(top->getGeomExtents(extents), eOk);
    expectSameBox(extents, OdGeExtents3d(OdGePoint3d(0, 0, 0), OdGePoint3d(kDepth, 1, 0)), "chain");
}

INSTANTIATE_TEST_SUITE_P(Orders, DeepNesting, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info)
                         { return info.param ? "InnermostFirst" : "OutermostFirst"; });

// Each block holds a line and two references to the next: a reference to the first stands for
// 2^levels lines.
std::vector<OdDbObjectId> doublingBlocks(Nesting& drawing, int levels, double turn)
{
    std::vector<OdDbObjectId> blocks;
    for (int i = 0; i < levels; ++i)
        blocks.push_back(drawing.addBlock("doubling " + std::to_string(i)));
    for (int i = 0; i < levels; ++i)
    {
        drawing.appendLine(blocks[i], OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 0));
        if (i + 1 < levels)
        {
            drawing.append(blocks[i], Nesting::reference(blocks[i + 1], OdGePoint3d(0, 0, 0), turn));
            drawing.append(blocks[i], Nesting::reference(blocks[i + 1], OdGePoint3d(1, 0, 0)));
        }
    }
    return blocks;
}

TEST(ManyTimesNesting, IsMeasuredInGoodTime)
{
    // 2^60 lines, one step apart along x at most: the box is known.
    Nesting drawing;
    const std::vector<OdDbObjectId> blocks = doublingBlocks(drawing, 60, 0.0);
    OdDbBlockReferencePtr top = Nesting::reference(blocks.front(), OdGePoint3d(5, 0, 0));
    OdGeExtents3d extents;
    ASSERT_EQ(top->getGeomExtents(extents), eOk);
    expectSameBox(extents, OdGeExtents3d(OdGePoint3d(5, 0, 0), OdGePoint3d(5 + 60, 1, 0)), "doubling");
}

// Turned at each level: as long as the lines are few enough to measure one by one the box is the
// plain one; beyond, a box around it.
TEST(ManyTimesNesting, IsThePlainBoxWhileItCanBeAndABoxAroundItBeyond)
{
    for (const int levels : {17, 21})
    {
        Nesting drawing;
        const std::vector<OdDbObjectId> blocks = doublingBlocks(drawing, levels, 0.3);
        OdDbBlockReferencePtr top = Nesting::reference(blocks.front(), OdGePoint3d(5, 0, 0), 1.0);
        OdGeExtents3d got, plain;
        ASSERT_EQ(top->getGeomExtents(got), eOk);
        ASSERT_EQ(plainExtents(*top, plain), eOk);
        if (levels == 17)
        {
            expectSameBox(got, plain, "17 levels");
            continue;
        }
        for (unsigned int i = 0; i < 3; ++i)
        {
            EXPECT_LE(got.minPoint()[i], plain.minPoint()[i]) << i;
            EXPECT_GE(got.maxPoint()[i], plain.maxPoint()[i]) << i;
            EXPECT_TRUE(std::isfinite(got.minPoint()[i]) && std::isfinite(got.maxPoint()[i]));
        }
    }
}
} // namespace
