#include "BlockNesting.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

#include "DbStub.h"

namespace
{
// A reference that counts where it stands: in the database and not erased.
const OdDbBlockReference* liveReference(const OdDbObjectId& id)
{
    const OdDbObject* object = objectOf(id);
    return object && !object->isErased() && object->isKindOf(OdDbBlockReference::rxClassObject())
               ? static_cast<const OdDbBlockReference*>(object)
               : nullptr;
}

// A reference is measured in its block here, not through its own getGeomExtents: that would
// recurse once for each level.
const OdDbBlockReference* measuredReference(const OdDbObject& object)
{
    return object.isA() == OdDbBlockReference::desc() ? static_cast<const OdDbBlockReference*>(&object)
                                                      : nullptr;
}

// A block and how far its list has been read.
struct Visit
{
    const OdDbBlockTableRecord* block;
    std::size_t next;
};

// Measures the entities of a reference's block and of the blocks nested in it, each entity's box
// placed by every reference above it, as each reference's getGeomExtents would give it level by
// level. A nested reference that stands for more entities than are left to measure in good time
// (blocks inserting other blocks many times over, at many levels: a few kilobytes of file can
// stand for billions of entities) is measured by the box of its block, placed as a whole.
class ReferenceMeasure
{
public:
    OdGeExtents3d measure(const OdDbBlockReference& top, const OdDbBlockTableRecord& block)
    {
        struct Level
        {
            Visit visit;
            OdGeMatrix3d placement;
            OdGeExtents3d extents;
        };
        std::vector<Level> levels{{{&block, 0}, top.blockTransform(), OdGeExtents3d()}};
        for (;;)
        {
            Level& level = levels.back();
            const OdDbObjectIdVector& ids = level.visit.block->entityIds();
            if (level.visit.next == ids.size())
            {
                OdGeExtents3d done = level.extents;
                levels.pop_back();
                if (levels.empty())
                    return done;
                if (done.isValidExtents())
                {
                    done.transformBy(levels.back().placement);
                    levels.back().extents.addExt(done);
                }
                continue;
            }
            const OdDbObject* object = objectOf(ids[level.visit.next++]);
            if (!object || object->isErased())
                continue;
            OdGeExtents3d part;
            if (const OdDbBlockReference* reference = measuredReference(*object))
            {
                const OdDbBlockTableRecord* nested = BlockOf(reference->blockTableRecord());
                if (!nested)
                    continue;
                // The work of a reference in the top block is counted out whole, that of the levels
                // below it with it.
                const std::uint64_t boxes = levels.size() > 1 ? 0 : entityBoxes(*nested);
                if (boxes <= m_left)
                {
                    m_left -= boxes;
                    levels.push_back({{nested, 0}, placementOf(*reference), OdGeExtents3d()});
                    continue;
                }
                part = blockBox(*nested);
                if (!part.isValidExtents())
                    continue;
                part.transformBy(placementOf(*reference));
            }
            else if (static_cast<const OdDbEntity*>(object)->getGeomExtents(part) != eOk)
                continue;
            part.transformBy(level.placement);
            level.extents.addExt(part);
        }
    }

private:
    // Entity boxes below the reference measured, a few tenths of a second of work.
    static constexpr std::uint64_t kEntityBoxes = std::uint64_t(1) << 20;
    static constexpr std::uint64_t kTooMany = kEntityBoxes + 1;

    // How many entity boxes measuring the block entity by entity takes, each reference in it
    // counting the entities of its block again; kTooMany for more than kEntityBoxes, and for a
    // block that holds itself.
    std::uint64_t entityBoxes(const OdDbBlockTableRecord& block)
    {
        return measuredOnce<std::uint64_t>(
            block, m_counted,
            [](const OdDbObject&, std::uint64_t& boxes) { boxes = std::min(kTooMany, boxes + 1); },
            [](std::uint64_t nested, const OdDbBlockReference&, std::uint64_t& boxes)
            { boxes = std::min(kTooMany, boxes + nested); },
            [](std::uint64_t& boxes) { boxes = kTooMany; });
    }

    // The box of the block in its own coordinates: its entities' boxes and the boxes of the
    // blocks it references, placed by the references. A block that holds itself adds nothing for
    // that reference.
    OdGeExtents3d blockBox(const OdDbBlockTableRecord& block)
    {
        return measuredOnce<OdGeExtents3d>(
            block, m_boxes,
            [](const OdDbObject& object, OdGeExtents3d& box)
            {
                OdGeExtents3d part;
                if (static_cast<const OdDbEntity&>(object).getGeomExtents(part) == eOk)
                    box.addExt(part);
            },
            [this](OdGeExtents3d nested, const OdDbBlockReference& reference, OdGeExtents3d& box)
            {
                if (!nested.isValidExtents())
                    return;
                nested.transformBy(placementOf(reference));
                box.addExt(nested);
            },
            [](OdGeExtents3d&) {});
    }

    // A value of each block, found once for the blocks below `block` and kept in `measured`: from
    // each entity that is no reference to a block (`entity`), each nested block's value through
    // the reference to it (`nested`), and each reference to a block that holds itself (`cycle`).
    template <class Value, class Entity, class Nested, class Cycle>
    static Value measuredOnce(const OdDbBlockTableRecord& block,
                              std::unordered_map<const OdDbBlockTableRecord*, Value>& measured, Entity entity,
                              Nested nested, Cycle cycle)
    {
        struct Frame
        {
            Visit visit;
            const OdDbBlockReference* via;
            Value value;
        };
        if (auto found = measured.find(&block); found != measured.end())
            return found->second;
        std::unordered_set<const OdDbBlockTableRecord*> open{&block};
        std::vector<Frame> stack{{{&block, 0}, nullptr, Value()}};
        for (;;)
        {
            Frame& frame = stack.back();
            const OdDbObjectIdVector& ids = frame.visit.block->entityIds();
            if (frame.visit.next == ids.size())
            {
                const Frame done = frame;
                measured.emplace(done.visit.block, done.value);
                open.erase(done.visit.block);
                stack.pop_back();
                if (stack.empty())
                    return done.value;
                nested(done.value, *done.via, stack.back().value);
                continue;
            }
            const OdDbObject* object = objectOf(ids[frame.visit.next++]);
            if (!object || object->isErased())
                continue;
            const OdDbBlockReference* reference = measuredReference(*object);
            const OdDbBlockTableRecord* inner = reference ? BlockOf(reference->blockTableRecord()) : nullptr;
            if (!inner)
                entity(*object, frame.value);
            else if (open.count(inner))
                cycle(frame.value);
            else if (auto found = measured.find(inner); found != measured.end())
                nested(found->second, *reference, frame.value);
            else
            {
                open.insert(inner);
                stack.push_back({{inner, 0}, reference, Value()});
            }
        }
    }

    // A reference met again through another above it is placed as before.
    const OdGeMatrix3d& placementOf(const OdDbBlockReference& reference)
    {
        auto found = m_placements.find(&reference);
        if (found == m_placements.end())
            found = m_placements.emplace(&reference, reference.blockTransform()).first;
        return found->second;
    }

    std::uint64_t m_left = kEntityBoxes;
    std::unordered_map<const OdDbBlockReference*, OdGeMatrix3d> m_placements;
    std::unordered_map<const OdDbBlockTableRecord*, std::uint64_t> m_counted;
    std::unordered_map<const OdDbBlockTableRecord*, OdGeExtents3d> m_boxes;
};
} // namespace

const OdDbBlockTableRecord* BlockOf(const OdDbObjectId& id)
{
    const OdDbObject* object = objectOf(id);
    return object && object->isKindOf(OdDbBlockTableRecord::rxClassObject())
               ? static_cast<const OdDbBlockTableRecord*>(object)
               : nullptr;
}

void NoteReferenceTo(const OdDbObjectId& blockId, const OdDbObjectId& referenceId)
{
    OdDbObject* object = objectOf(blockId);
    if (object && object->isKindOf(OdDbBlockTableRecord::rxClassObject()))
        BlockNestingAccess::referencesTo(static_cast<OdDbBlockTableRecord&>(*object)).push_back(referenceId);
}

bool BlockReaches(const OdDbObjectId& fromId, const OdDbObjectId& toId)
{
    if (fromId.isNull() || toId.isNull())
        return false;
    if (fromId == toId)
        return true;
    // Blocks that `fromId` reaches, and blocks that reach `toId`; a block in both ends the search.
    std::unordered_set<OdDbStub*> below{fromId.stub()}, above{toId.stub()};
    std::vector<Visit> down, up;
    if (const OdDbBlockTableRecord* from = BlockOf(fromId))
        down.push_back({from, 0});
    if (const OdDbBlockTableRecord* to = BlockOf(toId))
        up.push_back({to, 0});
    // One entry of a list on each side in turn, until one side has nothing left to read.
    while (!down.empty() && !up.empty())
    {
        Visit& lower = down.back();
        const OdDbObjectIdVector& entities = lower.block->entityIds();
        if (lower.next == entities.size())
            down.pop_back();
        else if (const OdDbBlockReference* reference = liveReference(entities[lower.next++]))
        {
            const OdDbObjectId named = reference->blockTableRecord();
            if (above.count(named.stub()))
                return true;
            if (!named.isNull() && below.insert(named.stub()).second)
                if (const OdDbBlockTableRecord* block = BlockOf(named))
                    down.push_back({block, 0});
        }

        Visit& upper = up.back();
        const std::vector<OdDbObjectId>& references = BlockNestingAccess::referencesTo(*upper.block);
        if (upper.next == references.size())
            up.pop_back();
        else if (const OdDbBlockReference* reference = liveReference(references[upper.next++]))
        {
            const OdDbObjectId holder = reference->ownerId();
            if (reference->blockTableRecord() != upper.block->objectId() || holder.isNull())
                continue;
            if (below.count(holder.stub()))
                return true;
            if (above.insert(holder.stub()).second)
                if (const OdDbBlockTableRecord* block = BlockOf(holder))
                    up.push_back({block, 0});
        }
    }
    return false;
}

OdResult ReferenceExtents(const OdDbBlockReference& reference, OdGeExtents3d& extents)
{
    extents = OdGeExtents3d();
    const OdDbBlockTableRecord* block = BlockOf(reference.blockTableRecord());
    if (!block)
        return eNotApplicable;
    extents = ReferenceMeasure().measure(reference, *block);
    return extents.isValidExtents() ? eOk : eNotApplicable;
}
