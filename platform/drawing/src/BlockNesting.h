#pragma once
// Blocks holding references to blocks: whether one block reaches another through them, and the
// box around what a reference shows. Both walk with lists of their own, not by recursion: a
// drawing may nest its blocks tens of thousands deep.
#include <vector>

#include "drawing/DbBlockReference.h"
#include "drawing/DbBlockTable.h"
#include "drawing/GeExtents3d.h"

// The references naming a block, noted by the block: a reference noted stays listed after it is
// erased or names another block, and is checked where the list is read.
struct BlockNestingAccess
{
    static std::vector<OdDbObjectId>& referencesTo(OdDbBlockTableRecord& block)
    {
        return block.m_referencesTo;
    }
    static const std::vector<OdDbObjectId>& referencesTo(const OdDbBlockTableRecord& block)
    {
        return block.m_referencesTo;
    }
};

// The block of an id; null for the null id and for an object that is no block.
const OdDbBlockTableRecord* BlockOf(const OdDbObjectId& id);

// Notes that the reference `referenceId`, which is in a database, names the block `blockId`.
void NoteReferenceTo(const OdDbObjectId& blockId, const OdDbObjectId& referenceId);

// True when the block `fromId` holds, directly or through references at any depth, a reference
// to the block `toId`, or is that block. Searched from both ends at once, so that the work is
// that of the smaller side: the blocks below `fromId`, or the blocks above `toId`.
bool BlockReaches(const OdDbObjectId& fromId, const OdDbObjectId& toId);

// The box around the entities of the reference's block, each entity's box placed by the
// reference, a nested reference measured in its own block and placed in turn. A nested reference
// that stands for more entities than are left to measure in good time (blocks inserting other
// blocks many times over, at many levels) is measured by the box of its block, placed as a
// whole: a box around the same entities, larger where a placement turns it.
OdResult ReferenceExtents(const OdDbBlockReference& reference, OdGeExtents3d& extents);
