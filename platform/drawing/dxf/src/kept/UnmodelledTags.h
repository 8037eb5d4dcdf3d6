#pragma once
// What the drawing did not take from the record of one of its objects, kept with the object as
// the record is read (the pairs the reader did not ask for, the subclass markers that say where
// they stand, application and extended data), for the merge of the record the drawing writes
// once the object changes (WriteMerged); and the handle of the SEQEND of a sequence the drawing
// models, which the SEQEND it writes keeps.
#include "kept/KeptDrawing.h"
#include "read/EntityRecord.h"

namespace dxf::detail
{
void KeepUnmodelledTags(KeptDrawing& keptDrawing, OdUInt64 handle, const EntityRecord& record,
                        const EntityRecord* sequenceEnd);
} // namespace dxf::detail
