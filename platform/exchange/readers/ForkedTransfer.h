#pragma once
// A transfer split into slices done in processes forked from the worker (ForkedWork.h), whose
// results come back into the worker's transfer process as if the worker had transferred them.
//
// What a slice's process bound (shapes, and the curves OpenCASCADE keeps for edges that use them
// again) comes back as binary BRep, with the flags of every shape that binary BRep does not bring
// back, and is bound here, each slice in turn, once all came. Any doubt sends the work back to this
// process: a slice whose process did not end its work, a transfer in it that raised, a result of a
// kind that would not come back as it is, an entity two slices bound (they shared what the slicing
// did not see). So the shapes, their sharing and the state of the transfer process are those the
// transfer in this process would have left.
#include <Message_ProgressRange.hxx>
#include <Standard_Handle.hxx>
#include <cstddef>
#include <functional>
#include <vector>

class Transfer_TransientProcess;

namespace exchange
{
// How many processes share a transfer of `work` units (products, entities): TARVEX_TRANSFER_PROCESSES
// when set (1 keeps the transfer in the reader's own process; the tests take every road with it),
// else one a CPU, up to six (each holds memory of its own while it works), with `perProcess` units
// each at least (fewer cost more than they save).
int TransferProcesses(std::size_t work, std::size_t perProcess);

// The units a transfer is sliced in (components, members), grouped: units whose transfers bind what
// they share (a product, an entity) go to the same slice, so that it is transferred once, as the
// transfer in one process would.
class UnitGroups
{
public:
    explicit UnitGroups(std::size_t units);
    // A node for what units may share, numbered after the units.
    std::size_t AddNode();
    void Join(std::size_t a, std::size_t b);
    std::size_t Find(std::size_t at);
    // The units in at most `slices` slices, each group whole, the heaviest group first into the
    // lightest slice (a group weighs its units' `weights`); each slice in ascending order, none empty.
    std::vector<std::vector<std::size_t>> Slices(std::size_t slices, const std::vector<std::size_t>& weights);

private:
    std::size_t m_units;
    std::vector<std::size_t> m_parent;
};

// Runs `transfer(slice)` for each of `slices` slices in a process of its own, `atOnce` at a time, and
// binds in `process` what each bound; `transfer` says false when a transfer raised. Only while
// `process` has bound nothing yet: a shape bound before would come back from a slice as a copy, no
// longer shared with what uses it here. False, and nothing bound, when the work must be done here.
bool TransferInProcesses(const Handle(Transfer_TransientProcess) & process, int slices, int atOnce,
                         const std::function<bool(int slice)>& transfer, const Message_ProgressRange& range);
} // namespace exchange
