#pragma once
// The roots of a STEP file transferred in time that grows with the model.
//
// OpenCASCADE transfers each component of an assembly (a next assembly usage occurrence) by looking
// through every entity that refers to the assembly's representation and to the component's, and
// through every placement the assembly's representation holds. An assembly of n components, or a
// part placed n times, thus takes n² steps: 25,600 one-solid components took fifteen times as long
// as 6,400, and most of the time went to building and freeing those lists.
//
// Here each component is transferred ahead of its assembly, deepest first, in the order the
// assembly's own transfer would take them, by OpenCASCADE's own transfer of the occurrence; while
// it runs, those look-ups hold only what decides the result (the source says how). The assembly's
// own transfer then finds its components done: the same shapes, locations and sharing. The
// components of a large assembly go in slices to processes of their own (ForkedTransfer.h), the
// components that share a product in one slice.
#include <memory>

#include "ReaderModule.h"

namespace exchange
{
class StepRootTransfer : public RootTransfer
{
public:
    // After the transfer reader's BeginTransfer.
    explicit StepRootTransfer(XSControl_Reader& reader);
    ~StepRootTransfer() override;

    TopoDS_Shape Transfer(Standard_Integer index, const Message_ProgressRange& range) override;

private:
    class Components;
    std::unique_ptr<Components> m_components; // null when the reader's settings ask for the plain road
};
} // namespace exchange
