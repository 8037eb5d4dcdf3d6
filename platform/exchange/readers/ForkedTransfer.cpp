#include "ForkedTransfer.h"

#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Geom_Curve.hxx>
#include <Interface_InterfaceModel.hxx>
#include <Message_ProgressScope.hxx>
#include <Precision.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Iterator.hxx>
#include <TransferBRep_ShapeBinder.hxx>
#include <Transfer_SimpleBinderOfTransient.hxx>
#include <Transfer_TransientProcess.hxx>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "ForkedWork.h"
#include "ShapeBytes.h"
#include "WorkerFrames.h"

namespace exchange
{
namespace
{
constexpr int kMostProcesses = 6;

// How a slice ended: its work transferred, a transfer raised, or a result of a kind that would not
// come back as it is.
constexpr std::uint8_t kSliceDone = 1;
constexpr std::uint8_t kSliceRaised = 2;
constexpr std::uint8_t kSliceUnsure = 3;
// What an entity a slice bound gave: a shape, or a curve.
constexpr std::uint8_t kShapeResult = 1;
constexpr std::uint8_t kCurveResult = 2;

// The flags of each sub-shape of `shape`, in the order of TopExp::MapShapes: binary BRep does not
// bring all of them back (a shape read back is never "checked").
std::string ShapeFlags(const TopoDS_Shape& shape)
{
    TopTools_IndexedMapOfShape all;
    TopExp::MapShapes(shape, all);
    PayloadWriter out;
    out.Put(static_cast<std::uint64_t>(all.Extent()));
    for (Standard_Integer i = 1; i <= all.Extent(); ++i)
    {
        const TopoDS_Shape& sub = all(i);
        out.Put(static_cast<std::uint8_t>(sub.Free() | sub.Modified() << 1 | sub.Checked() << 2 |
                                          sub.Orientable() << 3 | sub.Closed() << 4 | sub.Infinite() << 5 |
                                          sub.Convex() << 6));
    }
    return std::move(out.Bytes());
}

bool TakeShapeFlags(PayloadReader& in, std::string_view& flags)
{
    std::uint64_t count = 0;
    if (!in.Get(count) || count > in.Left())
        return false;
    flags = std::string_view(in.Here(), static_cast<std::size_t>(count));
    in.Skip(static_cast<std::size_t>(count));
    return true;
}

// Gives the sub-shapes of `shape` the flags ShapeFlags took from the shape it was written from.
bool RestoreShapeFlags(const TopoDS_Shape& shape, std::string_view flags)
{
    TopTools_IndexedMapOfShape all;
    TopExp::MapShapes(shape, all);
    if (static_cast<std::size_t>(all.Extent()) != flags.size())
        return false;
    for (Standard_Integer i = 1; i <= all.Extent(); ++i)
    {
        // The flags are the shared shape's: setting them through a copy sets them for all its uses.
        TopoDS_Shape sub = all(i);
        const auto bits = static_cast<std::uint8_t>(flags[static_cast<std::size_t>(i - 1)]);
        sub.Free(bits & 1);
        sub.Modified(bits >> 1 & 1);
        sub.Checked(bits >> 2 & 1);
        sub.Orientable(bits >> 3 & 1);
        sub.Closed(bits >> 4 & 1);
        sub.Infinite(bits >> 5 & 1);
        sub.Convex(bits >> 6 & 1);
    }
    return true;
}

// In a slice's process: what it bound since `mappedBefore`, in its order, and the results, each
// curve on an edge of its own so that it comes back as the very curve the shapes use.
std::string BoundSince(const Handle(Transfer_TransientProcess) & process, Standard_Integer mappedBefore)
{
    PayloadWriter out;
    BRep_Builder builder;
    TopoDS_Compound results;
    builder.MakeCompound(results);
    std::vector<std::pair<std::int32_t, std::uint8_t>> entities;
    for (Standard_Integer i = mappedBefore + 1; i <= process->NbMapped(); ++i)
    {
        const Handle(Transfer_Binder) binder = process->MapItem(i);
        if (binder.IsNull() || !binder->HasResult())
            continue;
        const std::int32_t entity = process->Model()->Number(process->Mapped(i));
        if (const auto shape = Handle(TransferBRep_ShapeBinder)::DownCast(binder))
        {
            entities.emplace_back(entity, kShapeResult);
            builder.Add(results, shape->Result());
            continue;
        }
        const auto kept = Handle(Transfer_SimpleBinderOfTransient)::DownCast(binder);
        const auto curve =
            kept.IsNull() ? Handle(Geom_Curve)() : Handle(Geom_Curve)::DownCast(kept->Result());
        if (curve.IsNull())
            return std::move(out.Put(kSliceUnsure).Bytes());
        TopoDS_Edge carrier;
        builder.MakeEdge(carrier, curve, Precision::Confusion());
        entities.emplace_back(entity, kCurveResult);
        builder.Add(results, carrier);
    }
    out.Put(kSliceDone).Put(static_cast<std::uint64_t>(entities.size()));
    for (const auto& [entity, kind] : entities)
        out.Put(entity).Put(kind);
    out.PutBytes(ShapeFlags(results)).PutBytes(ShapeToBytes(results));
    return std::move(out.Bytes());
}

// What one slice bound, read back here.
struct Bound
{
    std::vector<std::pair<std::int32_t, std::uint8_t>> entities;
    TopoDS_Shape results;
};

// Reads a slice's bytes; false when it cannot be taken, or binds an entity in `seen`.
bool Read(std::string_view bytes, std::unordered_set<std::int32_t>& seen, Bound& bound)
{
    PayloadReader in(bytes);
    std::uint8_t status = 0;
    std::uint64_t count = 0;
    if (!in.Get(status) || status != kSliceDone || !in.Get(count) || count > in.Left())
        return false;
    bound.entities.resize(static_cast<std::size_t>(count));
    for (auto& [entity, kind] : bound.entities)
        if (!in.Get(entity) || !in.Get(kind) || !seen.insert(entity).second)
            return false;
    std::string_view flags;
    if (!TakeShapeFlags(in, flags))
        return false;
    bound.results = ShapeFromBytes(in.Rest());
    return !bound.results.IsNull() &&
           static_cast<std::size_t>(bound.results.NbChildren()) == bound.entities.size() &&
           RestoreShapeFlags(bound.results, flags);
}

void BindIn(const Handle(Transfer_TransientProcess) & process, const Bound& bound)
{
    const Handle(Interface_InterfaceModel) model = process->Model();
    std::size_t i = 0;
    for (TopoDS_Iterator it(bound.results, Standard_False, Standard_False); it.More(); it.Next(), ++i)
    {
        const auto& [number, kind] = bound.entities[i];
        const Handle(Standard_Transient) entity = model->Value(number);
        if (process->IsBound(entity))
            continue;
        if (kind == kShapeResult)
        {
            process->Bind(entity, new TransferBRep_ShapeBinder(it.Value()));
            continue;
        }
        TopLoc_Location location;
        Standard_Real first = 0., last = 0.;
        Handle(Transfer_SimpleBinderOfTransient) kept = new Transfer_SimpleBinderOfTransient();
        kept->SetResult(BRep_Tool::Curve(TopoDS::Edge(it.Value()), location, first, last));
        process->Bind(entity, kept);
    }
}
} // namespace

UnitGroups::UnitGroups(std::size_t units) : m_units(units), m_parent(units)
{
    std::iota(m_parent.begin(), m_parent.end(), std::size_t(0));
}

std::size_t UnitGroups::AddNode()
{
    m_parent.push_back(m_parent.size());
    return m_parent.size() - 1;
}

std::size_t UnitGroups::Find(std::size_t at)
{
    while (m_parent[at] != at)
        at = m_parent[at] = m_parent[m_parent[at]];
    return at;
}

void UnitGroups::Join(std::size_t a, std::size_t b)
{
    m_parent[Find(a)] = Find(b);
}

std::vector<std::vector<std::size_t>> UnitGroups::Slices(std::size_t slices,
                                                         const std::vector<std::size_t>& weights)
{
    std::unordered_map<std::size_t, std::pair<std::size_t, std::vector<std::size_t>>> groups;
    for (std::size_t unit = 0; unit < m_units; ++unit)
    {
        auto& [weight, units] = groups[Find(unit)];
        weight += weights[unit];
        units.push_back(unit);
    }
    std::vector<const std::pair<std::size_t, std::vector<std::size_t>>*> heaviest;
    for (const auto& [root, group] : groups)
        heaviest.push_back(&group);
    std::sort(heaviest.begin(), heaviest.end(),
              [](const auto* a, const auto* b)
              { return a->first != b->first ? a->first > b->first : a->second.front() < b->second.front(); });
    std::vector<std::vector<std::size_t>> sliced(std::min(slices, heaviest.size()));
    std::vector<std::size_t> loads(sliced.size(), 0);
    for (const auto* group : heaviest)
    {
        const auto lightest =
            static_cast<std::size_t>(std::min_element(loads.begin(), loads.end()) - loads.begin());
        loads[lightest] += group->first;
        sliced[lightest].insert(sliced[lightest].end(), group->second.begin(), group->second.end());
    }
    for (std::vector<std::size_t>& slice : sliced)
        std::sort(slice.begin(), slice.end());
    return sliced;
}

int TransferProcesses(std::size_t work, std::size_t perProcess)
{
    if (const char* asked = std::getenv("TARVEX_TRANSFER_PROCESSES"))
        if (const int processes = std::atoi(asked); processes >= 1)
            return processes;
    return static_cast<int>(std::min<std::size_t>(work / perProcess, std::min(UsableCpus(), kMostProcesses)));
}

bool TransferInProcesses(const Handle(Transfer_TransientProcess) & process, int slices, int atOnce,
                         const std::function<bool(int)>& transfer, const Message_ProgressRange& range)
{
    if (process->NbMapped() != 0)
        return false;
    Message_ProgressScope scope(range, nullptr, static_cast<Standard_Real>(slices));
    // Kept as each slice comes, read and bound only once all came, in the order of the slices: a
    // child started after would otherwise find them bound and hand back copies of them, and what
    // this process allocates while children share its pages copies those pages.
    std::vector<std::string> kept(static_cast<std::size_t>(slices));
    const auto work = [&](int slice)
    { return transfer(slice) ? BoundSince(process, 0) : std::string(1, static_cast<char>(kSliceRaised)); };
    const auto take = [&](int slice, std::string bytes)
    {
        scope.Next();
        kept[static_cast<std::size_t>(slice)] = std::move(bytes);
        return true;
    };
    if (!ForkedWork(slices, atOnce, work, take))
        return false;
    std::vector<Bound> bound(kept.size());
    std::unordered_set<std::int32_t> seen;
    for (std::size_t slice = 0; slice < kept.size(); ++slice)
    {
        if (!Read(kept[slice], seen, bound[slice]))
            return false;
        kept[slice] = std::string();
    }
    for (const Bound& slice : bound)
        BindIn(process, slice);
    return true;
}
} // namespace exchange
