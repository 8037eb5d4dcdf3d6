#pragma once
// The roots of an IGES file transferred on several cores where one root is a large group.
//
// An IGES file often holds one root: a group (entity 402) of every surface and curve of the model.
// OpenCASCADE transfers the members of the group one after the other and then fixes the whole
// group in one run of its shape healing, which takes most of the time. Here the members are
// transferred and fixed in slices, each in a process of its own (ForkedTransfer.h), as the group's
// own transfer would transfer and fix them, and the group is put together from them here, as that
// transfer puts it together: the same shapes, in the same order.
#include "ReaderModule.h"

namespace exchange
{
class IgesRootTransfer : public RootTransfer
{
public:
    // After the transfer reader's BeginTransfer.
    using RootTransfer::RootTransfer;

    TopoDS_Shape Transfer(Standard_Integer index, const Message_ProgressRange& range) override;
};
} // namespace exchange
