#include "StepRootTransfer.h"

#include <BRep_Builder.hxx>
#include <Interface_InterfaceModel.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Iterator.hxx>
#include <BRep_Tool.hxx>
#include <Geom_Curve.hxx>
#include <Precision.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TransferBRep_ShapeBinder.hxx>
#include <Transfer_SimpleBinderOfTransient.hxx>

#include <Interface_Check.hxx>
#include <Interface_EntityIterator.hxx>
#include <Interface_Graph.hxx>
#include <Interface_HGraph.hxx>
#include <Interface_Static.hxx>
#include <Message_ProgressScope.hxx>
#include <STEPConstruct_Assembly.hxx>
#include <StepBasic_ProductDefinition.hxx>
#include <StepGeom_Axis2Placement3d.hxx>
#include <StepRepr_CharacterizedDefinition.hxx>
#include <StepRepr_HArray1OfRepresentationItem.hxx>
#include <StepRepr_ItemDefinedTransformation.hxx>
#include <StepRepr_NextAssemblyUsageOccurrence.hxx>
#include <StepRepr_ProductDefinitionShape.hxx>
#include <StepRepr_PropertyDefinition.hxx>
#include <StepRepr_Representation.hxx>
#include <StepRepr_RepresentedDefinition.hxx>
#include <StepRepr_ShapeRepresentationRelationshipWithTransformation.hxx>
#include <StepRepr_Transformation.hxx>
#include <StepShape_ContextDependentShapeRepresentation.hxx>
#include <StepShape_ShapeDefinitionRepresentation.hxx>
#include <TColStd_HArray1OfListOfInteger.hxx>
#include <Transfer_Binder.hxx>
#include <Transfer_TransientProcess.hxx>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <optional>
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
using Occurrence = Handle(StepRepr_NextAssemblyUsageOccurrence);
using Product = Handle(StepBasic_ProductDefinition);
using Representation = Handle(StepRepr_Representation);
using Placement = Handle(StepShape_ContextDependentShapeRepresentation);
using Items = Handle(StepRepr_HArray1OfRepresentationItem);
// The root's components, a slice to each process.
using Slices = std::vector<std::vector<std::size_t>>;

bool IsRelationship(const Handle(Standard_Transient) & entity)
{
    return entity->IsKind(STANDARD_TYPE(StepRepr_ShapeRepresentationRelationship));
}

// The reader's settings under which a component transferred ahead of its assembly comes out as
// within it: products read as such, components read, no non-manifold processing (which makes the
// assembly's transfer treat each component's result by a flag the component's transfer leaves).
bool ComponentsMayGoAhead()
{
    const char* productMode = Interface_Static::CVal("read.step.product.mode");
    return productMode && std::strcmp(productMode, "ON") == 0 &&
           Interface_Static::IVal("read.step.nonmanifold") == 0 &&
           Interface_Static::IVal("read.step.assembly.level") != 4;
}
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
} // namespace

// The components under the roots transferred so far, and the look-ups of their transfer made short.
//
// What OpenCASCADE's transfer of an occurrence looks up, and how it is made short:
// - the entities that refer to the component's representation and to the assembly's: it takes the
//   first shape definitions among them (the product they define), and the last representation
//   relationship (its fallback when the component has no shape), and, for a product's own shape,
//   the plain shape representation relationships (hybrid models). Every other relationship (the
//   placements of the other components, thousands) is left out of those lists for good: nothing
//   of the transfer depends on it;
// - the placements the assembly's representation holds, to tell whether the two axes of the
//   occurrence's placement belong to their representations. While one occurrence transfers, a
//   representation that holds placements only (and so gives no shape whatever it holds) holds just
//   the axes that transfer may ask about; all of them come back before the next.
class StepRootTransfer::Components
{
public:
    Components(XSControl_Reader& reader, const Handle(Transfer_TransientProcess) & process)
        : m_process(process), m_graphHandle(reader.WS()->HGraph()), m_graph(m_graphHandle->Graph())
    {
        // The graph the transfer reader gives its process for each root.
        m_process->SetGraph(m_graphHandle);
    }

    ~Components()
    {
        for (auto& [number, sharings] : m_fullSharings)
            m_graph.SharingTable()->ChangeValue(number) = sharings;
    }

    // Transfers the components under `root`, deepest first, on several cores when there are many;
    // false when the transfer of one raised, which stops the root's own transfer before its end.
    bool TransferUnder(const Product& root, const Message_ProgressRange& range)
    {
        bool narrow = true;
        std::size_t products = 0;
        if (!Plan(root, narrow, products))
            return true;
        Message_ProgressScope scope(range, nullptr, 2);
        const int processes = TransferProcesses(products);
        const Slices slices = SlicesOf(root, narrow, processes);
        if (slices.size() > 1 && TransferInProcesses(root, slices, processes, scope.Next()))
            return true;
        const std::vector<Component>& top = m_components.at(root.get());
        Message_ProgressScope each(scope.Next(), nullptr,
                                   static_cast<Standard_Real>(std::max<std::size_t>(top.size(), 1)));
        for (const Component& component : top)
            if (!TransferWithin(component, narrow, each.Next()))
                return false;
        m_done.insert(root.get());
        return true;
    }

private:
    struct Component
    {
        Occurrence occurrence;
        Placement placement;
        bool ahead = false; // transferred ahead of its assembly, or within it as usual
    };

    // What a representation holds, for telling whether it may hold fewer placements for a while.
    struct Holding
    {
        Items all;
        std::unordered_set<const Standard_Transient*> members;
        bool placementsOnly = false;
    };

    // The components of `product` in the order OpenCASCADE's transfer of it takes them.
    std::vector<Occurrence> OccurrencesOf(const Product& product) const
    {
        std::vector<Occurrence> found;
        for (Interface_EntityIterator it = m_graph.Sharings(product); it.More(); it.Next())
        {
            if (const auto shape = Handle(StepRepr_ProductDefinitionShape)::DownCast(it.Value()))
            {
                for (Interface_EntityIterator of = m_graph.Sharings(shape); of.More(); of.Next())
                {
                    const auto occurrence =
                        Handle(StepRepr_NextAssemblyUsageOccurrence)::DownCast(of.Value());
                    if (!occurrence.IsNull() &&
                        shape->Definition().ProductDefinition() == occurrence->RelatingProductDefinition())
                        found.push_back(occurrence);
                }
                continue;
            }
            const auto occurrence = Handle(StepRepr_NextAssemblyUsageOccurrence)::DownCast(it.Value());
            if (!occurrence.IsNull() && occurrence->RelatingProductDefinition() == product)
                found.push_back(occurrence);
        }
        return found;
    }

    // The placement of an occurrence, when it has exactly one, as the occurrence's transfer finds it.
    Placement PlacementOf(const Occurrence& occurrence) const
    {
        Placement found;
        int count = 0;
        for (Interface_EntityIterator it = m_graph.Sharings(occurrence); it.More(); it.Next())
        {
            const auto shape = Handle(StepRepr_ProductDefinitionShape)::DownCast(it.Value());
            if (shape.IsNull())
                continue;
            for (Interface_EntityIterator of = m_graph.Sharings(shape); of.More(); of.Next())
                if (const auto placement =
                        Handle(StepShape_ContextDependentShapeRepresentation)::DownCast(of.Value()))
                {
                    found = placement;
                    ++count;
                }
        }
        return count == 1 ? found : Placement();
    }

    // The product whose shape `representation` is, found as the occurrence's transfer finds it.
    Product ProductOf(const Representation& representation) const
    {
        for (Interface_EntityIterator it = m_graph.Sharings(representation); it.More(); it.Next())
        {
            const auto definition = Handle(StepShape_ShapeDefinitionRepresentation)::DownCast(it.Value());
            if (definition.IsNull())
                continue;
            const auto shape = Handle(StepRepr_ProductDefinitionShape)::DownCast(
                definition->Definition().PropertyDefinition());
            if (shape.IsNull())
                continue;
            for (Interface_EntityIterator of = m_graph.Shareds(shape); of.More(); of.Next())
                if (const auto product = Handle(StepBasic_ProductDefinition)::DownCast(of.Value()))
                    return product;
        }
        return Product();
    }

    // Leaves out of the entities that refer to `representation` the relationships nothing of the
    // transfer reads (see the class comment); remembers the whole list, given back at the end.
    void ShortenSharings(const Representation& representation)
    {
        const Standard_Integer number = m_graph.EntityNumber(representation);
        if (number == 0 || m_lastRelationship.count(number) != 0)
            return;
        TColStd_ListOfInteger& sharings = m_graph.SharingTable()->ChangeValue(number);
        Standard_Integer last = 0, relationships = 0;
        for (TColStd_ListOfInteger::Iterator it(sharings); it.More(); it.Next())
            if (IsRelationship(m_graph.Entity(it.Value())))
            {
                last = it.Value();
                ++relationships;
            }
        m_lastRelationship[number] = last;
        if (relationships < 2)
            return;
        TColStd_ListOfInteger kept;
        for (TColStd_ListOfInteger::Iterator it(sharings); it.More(); it.Next())
        {
            const Handle(Standard_Transient)& sharing = m_graph.Entity(it.Value());
            if (!IsRelationship(sharing) ||
                sharing->DynamicType() == STANDARD_TYPE(StepRepr_ShapeRepresentationRelationship) ||
                it.Value() == last)
                kept.Append(it.Value());
        }
        m_fullSharings.emplace_back(number, sharings);
        sharings = kept;
    }

    // Lists the components under `root` not transferred yet, and which may go ahead; false when a
    // product is within itself (the plain road then meets it as it always did). `narrow` is cleared
    // when one may not: the assembly's transfer would then transfer it with a representation
    // holding fewer placements. `products` counts the products below the root not transferred yet.
    bool Plan(const Product& root, bool& narrow, std::size_t& products)
    {
        enum class Mark
        {
            kOpen,
            kClosed
        };
        std::unordered_map<const Standard_Transient*, Mark> marks{{root.get(), Mark::kOpen}};
        struct Visit
        {
            Product product;
            std::size_t next;
        };
        std::vector<Visit> stack{{root, 0}};
        while (!stack.empty())
        {
            const Product product = stack.back().product;
            auto [listed, fresh] = m_components.try_emplace(product.get());
            if (fresh)
                for (const Occurrence& occurrence : OccurrencesOf(product))
                    listed->second.push_back(PlanOf(occurrence));
            std::size_t& next = stack.back().next;
            // One left within its assembly may be transferred there while a representation of the
            // root holds fewer placements.
            if (next == 0)
                for (const Component& component : listed->second)
                    narrow = narrow && (component.ahead || m_process->IsBound(component.occurrence));
            if (next == listed->second.size())
            {
                marks[product.get()] = Mark::kClosed;
                stack.pop_back();
                continue;
            }
            const Product child = listed->second[next++].occurrence->RelatedProductDefinition();
            if (child.IsNull() || m_done.count(child.get()) != 0)
                continue;
            const auto [mark, unseen] = marks.try_emplace(child.get(), Mark::kOpen);
            if (unseen)
            {
                stack.push_back({child, 0});
                ++products;
            }
            else if (mark->second == Mark::kOpen)
                return false;
        }
        return true;
    }

    Component PlanOf(const Occurrence& occurrence)
    {
        Component component{occurrence, PlacementOf(occurrence)};
        if (m_process->IsBound(occurrence))
            return component;
        const Handle(StepRepr_RepresentationRelationship) relationship =
            component.placement.IsNull() ? nullptr : component.placement->RepresentationRelation();
        if (!relationship.IsNull() && !relationship->Rep1().IsNull() && !relationship->Rep2().IsNull() &&
            relationship->Rep1() != relationship->Rep2())
        {
            ShortenSharings(relationship->Rep1());
            ShortenSharings(relationship->Rep2());
            // The occurrence's transfer takes its product from the placement's first representation
            // unless the placement reverses the occurrence: then it is left to the plain road.
            component.ahead = !STEPConstruct_Assembly::CheckSRRReversesNAUO(m_graph, component.placement) &&
                              ProductOf(relationship->Rep1()) == occurrence->RelatedProductDefinition();
        }
        return component;
    }

    Holding& HoldingOf(const Representation& representation)
    {
        auto [holding, fresh] = m_holdings.try_emplace(representation.get());
        if (!fresh)
            return holding->second;
        Holding& held = holding->second;
        held.all = representation->Items();
        held.placementsOnly = !held.all.IsNull();
        for (Standard_Integer i = 1; held.placementsOnly && i <= held.all->Length(); ++i)
        {
            const Handle(StepRepr_RepresentationItem)& item = held.all->Value(i);
            held.placementsOnly = !item.IsNull() && item->IsKind(STANDARD_TYPE(StepGeom_Axis2Placement3d));
            if (held.placementsOnly)
                held.members.insert(item.get());
        }
        return held;
    }

    // The axes of `relationship`'s placement that `held` holds, added to `axes`.
    static void AddAxesOf(const Handle(Standard_Transient) & relationship, const Holding& held,
                          std::vector<Handle(StepRepr_RepresentationItem)>& axes)
    {
        const auto withPlacement =
            Handle(StepRepr_ShapeRepresentationRelationshipWithTransformation)::DownCast(relationship);
        if (withPlacement.IsNull())
            return;
        const Handle(StepRepr_ItemDefinedTransformation) axesPair =
            withPlacement->TransformationOperator().ItemDefinedTransformation();
        if (axesPair.IsNull())
            return;
        for (const Handle(StepRepr_RepresentationItem) & axis :
             {axesPair->TransformItem1(), axesPair->TransformItem2()})
            if (!axis.IsNull() && held.members.count(axis.get()) != 0 &&
                std::find(axes.begin(), axes.end(), axis) == axes.end())
                axes.push_back(axis);
    }

    // Transfers the occurrence as its assembly's transfer would; false when that raised.
    bool TransferAhead(const Component& component, bool narrow, const Message_ProgressRange& range)
    {
        if (m_process->IsBound(component.occurrence))
            return true;
        const Handle(StepRepr_RepresentationRelationship) relationship =
            component.placement->RepresentationRelation();
        const Representation whole = relationship->Rep2();
        Holding& held = HoldingOf(whole);
        // The axes its transfer asks the assembly's representation about: the occurrence's own, and
        // those of the relationship its transfer falls back on when the component has no shape.
        std::vector<Handle(StepRepr_RepresentationItem)> axes;
        if (narrow && held.placementsOnly && held.all->Length() > kFewPlacements)
        {
            AddAxesOf(relationship, held, axes);
            const auto fallback = m_lastRelationship.find(m_graph.EntityNumber(relationship->Rep1()));
            if (fallback != m_lastRelationship.end() && fallback->second != 0)
            {
                const auto last =
                    Handle(StepRepr_RepresentationRelationship)::DownCast(m_graph.Entity(fallback->second));
                if (!last.IsNull() && (last->Rep1() == whole || last->Rep2() == whole))
                    AddAxesOf(last, held, axes);
            }
        }
        if (!axes.empty())
        {
            Items few =
                new StepRepr_HArray1OfRepresentationItem(1, static_cast<Standard_Integer>(axes.size()));
            for (std::size_t i = 0; i < axes.size(); ++i)
                few->SetValue(static_cast<Standard_Integer>(i) + 1, axes[i]);
            whole->SetItems(few);
        }
        // Not a root of the transfer: only what the reader asks for is.
        m_process->SetRootManagement(Standard_False);
        m_process->Transfer(component.occurrence, range);
        m_process->SetRootManagement(Standard_True);
        if (!axes.empty())
            whole->SetItems(held.all);
        // The transfer process catches what a transfer raises and leaves a failure on the binder of
        // the occurrence; its assembly's transfer would have stopped there.
        const Handle(Transfer_Binder) binder = m_process->Find(component.occurrence);
        return binder.IsNull() || !binder->Check()->HasFailed();
    }

    // The components under the component's product (deepest first), then the component itself.
    bool TransferWithin(const Component& component, bool narrow, const Message_ProgressRange& range)
    {
        const Product child = component.occurrence->RelatedProductDefinition();
        if (!child.IsNull() && !TransferAllUnder(child, narrow))
            return false;
        return !component.ahead || TransferAhead(component, narrow, range);
    }

    // Every component under `product` not transferred yet, deepest first.
    bool TransferAllUnder(const Product& product, bool narrow)
    {
        struct Visit
        {
            Product product;
            std::size_t next;
        };
        std::vector<Visit> stack;
        if (m_done.count(product.get()) == 0)
            stack.push_back({product, 0});
        while (!stack.empty())
        {
            Visit& visit = stack.back();
            const std::vector<Component>& components = m_components.at(visit.product.get());
            if (visit.next == components.size())
            {
                m_done.insert(visit.product.get());
                stack.pop_back();
                continue;
            }
            const Component& component = components[visit.next];
            const Product child = component.occurrence->RelatedProductDefinition();
            if (!child.IsNull() && m_done.count(child.get()) == 0)
            {
                stack.push_back({child, 0});
                continue;
            }
            ++visit.next;
            if (component.ahead && !TransferAhead(component, narrow, Message_ProgressRange()))
                return false;
        }
        return true;
    }

    // How many processes transfer the components under a root with `products` products below it:
    // TARVEX_TRANSFER_PROCESSES when set (1 keeps them all in the reader's own; the tests take every
    // road with it), else one a CPU, up to kMostProcesses, each with kProductsPerProcess products at
    // least (below that a process costs more than it saves).
    static int TransferProcesses(std::size_t products)
    {
        if (const char* asked = std::getenv("TARVEX_TRANSFER_PROCESSES"))
            if (const int processes = std::atoi(asked); processes >= 1)
                return processes;
        const std::size_t byWork = products / kProductsPerProcess;
        return static_cast<int>(std::min<std::size_t>(byWork, std::min(UsableCpus(), kMostProcesses)));
    }

    // The root's components in slices for `processes` processes, a few slices each; none when they
    // stay in this process. Components whose trees hold a product in common go to the same slice,
    // which transfers that product once, as the root's own transfer would.
    Slices SlicesOf(const Product& root, bool narrow, int processes) const
    {
        const std::vector<Component>& top = m_components.at(root.get());
        // One left within its assembly is transferred there, by the root's own transfer. And only
        // while nothing is bound: a shape bound before would come back from a process as a copy, no
        // longer shared with what uses it here.
        if (processes < 2 || !narrow || m_process->NbMapped() != 0)
            return {};
        // Groups by a union-find of the components (0 to top.size() - 1) and the products below them.
        std::vector<std::size_t> parent(top.size());
        std::iota(parent.begin(), parent.end(), std::size_t(0));
        std::unordered_map<const Standard_Transient*, std::size_t> nodeOf;
        std::vector<const Standard_Transient*> below; // the products, in the order met
        const auto node = [&](const Product& product)
        {
            const auto [found, fresh] = nodeOf.try_emplace(product.get(), parent.size());
            if (fresh)
            {
                parent.push_back(parent.size());
                below.push_back(product.get());
            }
            return found->second;
        };
        const auto find = [&](std::size_t at)
        {
            while (parent[at] != at)
                at = parent[at] = parent[parent[at]];
            return at;
        };
        const auto join = [&](std::size_t a, std::size_t b) { parent[find(a)] = find(b); };
        for (std::size_t i = 0; i < top.size(); ++i)
            if (const Product child = top[i].occurrence->RelatedProductDefinition(); !child.IsNull())
                join(i, node(child));
        for (std::size_t at = 0; at < below.size(); ++at)
        {
            const auto components = m_components.find(below[at]);
            if (components == m_components.end())
                continue;
            const std::size_t here = nodeOf.at(below[at]);
            for (const Component& component : components->second)
                if (const Product child = component.occurrence->RelatedProductDefinition(); !child.IsNull())
                    join(here, node(child));
        }
        // Each group weighs the products it transfers; the heaviest first, each to the lightest slice.
        std::unordered_map<std::size_t, std::vector<std::size_t>> groups;
        std::unordered_map<std::size_t, std::size_t> weights;
        for (std::size_t i = 0; i < top.size(); ++i)
            groups[find(i)].push_back(i);
        for (const Standard_Transient* product : below)
            ++weights[find(nodeOf.at(product))];
        std::vector<std::pair<std::size_t, const std::vector<std::size_t>*>> heaviest;
        for (const auto& [group, members] : groups)
            heaviest.emplace_back(weights[group] + members.size(), &members);
        std::sort(heaviest.begin(), heaviest.end(),
                  [](const auto& a, const auto& b)
                  { return a.first != b.first ? a.first > b.first : a.second->front() < b.second->front(); });
        Slices slices(
            std::min<std::size_t>(top.size(), static_cast<std::size_t>(processes) * kSlicesPerProcess));
        std::vector<std::size_t> loads(slices.size(), 0);
        for (const auto& [weight, members] : heaviest)
        {
            const std::size_t lightest =
                static_cast<std::size_t>(std::min_element(loads.begin(), loads.end()) - loads.begin());
            loads[lightest] += weight;
            slices[lightest].insert(slices[lightest].end(), members->begin(), members->end());
        }
        for (std::vector<std::size_t>& slice : slices)
            std::sort(slice.begin(), slice.end());
        slices.erase(
            std::remove_if(slices.begin(), slices.end(), [](const auto& slice) { return slice.empty(); }),
            slices.end());
        return slices;
    }

    // What a process hands back: the entities it bound to a result, in its order, and the results:
    // shapes, and the curves the transfer keeps for edges that use them again (each on an edge of
    // its own, so that it comes back as the very curve the shapes use).
    std::string TransferredInSlice(const std::vector<Component>& top, const std::vector<std::size_t>& slice,
                                   Standard_Integer mappedBefore)
    {
        PayloadWriter out;
        for (const std::size_t i : slice)
            if (!TransferWithin(top[i], true, Message_ProgressRange()))
                return std::move(out.Put(kSliceRaised).Bytes());
        BRep_Builder builder;
        TopoDS_Compound results;
        builder.MakeCompound(results);
        std::vector<std::pair<std::int32_t, std::uint8_t>> entities;
        for (Standard_Integer i = mappedBefore + 1; i <= m_process->NbMapped(); ++i)
        {
            const Handle(Transfer_Binder) binder = m_process->MapItem(i);
            if (binder.IsNull() || !binder->HasResult())
                continue;
            const std::int32_t entity = m_process->Model()->Number(m_process->Mapped(i));
            if (const auto shape = Handle(TransferBRep_ShapeBinder)::DownCast(binder))
            {
                entities.emplace_back(entity, kShapeResult);
                builder.Add(results, shape->Result());
                continue;
            }
            const auto kept = Handle(Transfer_SimpleBinderOfTransient)::DownCast(binder);
            const auto curve =
                kept.IsNull() ? Handle(Geom_Curve)() : Handle(Geom_Curve)::DownCast(kept->Result());
            // A result of another kind would not come back as it is.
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

    // Transfers the root's components in a process a slice and takes what they bound as if it had
    // been bound here; false (nothing taken) when a slice did not come back whole, when the transfer
    // of one raised, or when two slices bound the same entity (they shared what the slicing did
    // not see): the components then go in this process.
    bool TransferInProcesses(const Product& root, const Slices& slices, int processes,
                             const Message_ProgressRange& range)
    {
        const std::vector<Component>& top = m_components.at(root.get());
        const Standard_Integer mappedBefore = m_process->NbMapped();
        Message_ProgressScope scope(range, nullptr, static_cast<Standard_Real>(slices.size()));
        struct Bound
        {
            std::vector<std::pair<std::int32_t, std::uint8_t>> entities;
            TopoDS_Shape results;
        };
        // Kept as each slice comes, read and bound here only once all came, in the order of the
        // slices: a child started after would otherwise find them bound and hand back copies of
        // them, and what this process allocates while children share its pages copies those pages.
        std::vector<std::string> kept(slices.size());
        const auto take = [&](int index, std::string bytes)
        {
            scope.Next();
            kept[static_cast<std::size_t>(index)] = std::move(bytes);
            return true;
        };
        const auto work = [&](int slice)
        { return TransferredInSlice(top, slices[static_cast<std::size_t>(slice)], mappedBefore); };
        if (!ForkedWork(static_cast<int>(slices.size()), processes, work, take))
            return false;
        std::vector<Bound> bound(slices.size());
        std::unordered_set<std::int32_t> seen;
        for (std::size_t index = 0; index < kept.size(); ++index)
        {
            PayloadReader in(kept[index]);
            std::uint8_t status = 0;
            std::uint64_t count = 0;
            if (!in.Get(status) || status != kSliceDone || !in.Get(count) || count > in.Left())
                return false;
            Bound& slice = bound[index];
            slice.entities.resize(static_cast<std::size_t>(count));
            for (auto& [entity, kind] : slice.entities)
                if (!in.Get(entity) || !in.Get(kind) || !seen.insert(entity).second)
                    return false;
            std::string_view flags;
            if (!TakeShapeFlags(in, flags))
                return false;
            slice.results = ShapeFromBytes(in.Rest());
            if (slice.results.IsNull() ||
                static_cast<std::size_t>(slice.results.NbChildren()) != slice.entities.size() ||
                !RestoreShapeFlags(slice.results, flags))
                return false;
            kept[index] = std::string();
        }
        const Handle(Interface_InterfaceModel) model = m_process->Model();
        for (const Bound& slice : bound)
        {
            std::size_t i = 0;
            for (TopoDS_Iterator it(slice.results, Standard_False, Standard_False); it.More(); it.Next(), ++i)
            {
                const auto& [number, kind] = slice.entities[i];
                const Handle(Standard_Transient) entity = model->Value(number);
                if (m_process->IsBound(entity))
                    continue;
                if (kind == kShapeResult)
                {
                    m_process->Bind(entity, new TransferBRep_ShapeBinder(it.Value()));
                    continue;
                }
                TopLoc_Location location;
                Standard_Real first = 0., last = 0.;
                Handle(Transfer_SimpleBinderOfTransient) kept = new Transfer_SimpleBinderOfTransient();
                kept->SetResult(BRep_Tool::Curve(TopoDS::Edge(it.Value()), location, first, last));
                m_process->Bind(entity, kept);
            }
        }
        MarkDoneUnder(root);
        return true;
    }

    // The products under `root` and the root, as transferred.
    void MarkDoneUnder(const Product& root)
    {
        std::vector<const Standard_Transient*> pending{root.get()};
        while (!pending.empty())
        {
            const Standard_Transient* product = pending.back();
            pending.pop_back();
            if (!m_done.insert(product).second)
                continue;
            const auto components = m_components.find(product);
            if (components != m_components.end())
                for (const Component& component : components->second)
                    if (const Product child = component.occurrence->RelatedProductDefinition();
                        !child.IsNull())
                        pending.push_back(child.get());
        }
    }

    // Below this many, a representation's placements are looked through faster than narrowed.
    static constexpr Standard_Integer kFewPlacements = 8;
    // The most processes a root's components are transferred in, and the fewest products each.
    static constexpr int kMostProcesses = 6;
    static constexpr std::size_t kProductsPerProcess = 16;
    // Slices a process, one after the other in a child of their own (ForkedWork.h says why).
    static constexpr std::size_t kSlicesPerProcess = 4;
    // How a slice ended: its components transferred, one of them raised, or a result of a kind that
    // would not come back as it is.
    static constexpr std::uint8_t kSliceDone = 1;
    static constexpr std::uint8_t kSliceRaised = 2;
    static constexpr std::uint8_t kSliceUnsure = 3;
    // What an entity a process bound gave: a shape, or a curve.
    static constexpr std::uint8_t kShapeResult = 1;
    static constexpr std::uint8_t kCurveResult = 2;

    Handle(Transfer_TransientProcess) m_process;
    Handle(Interface_HGraph) m_graphHandle;
    const Interface_Graph& m_graph;
    // The components of each product met, in its transfer's order.
    std::unordered_map<const Standard_Transient*, std::vector<Component>> m_components;
    // Products whose components were all transferred, or left to the plain road.
    std::unordered_set<const Standard_Transient*> m_done;
    // For each representation whose sharings were looked at: the last relationship among them.
    std::unordered_map<Standard_Integer, Standard_Integer> m_lastRelationship;
    // The whole lists of the sharings shortened, given back at the end.
    std::vector<std::pair<Standard_Integer, TColStd_ListOfInteger>> m_fullSharings;
    std::unordered_map<const Standard_Transient*, Holding> m_holdings;
};

StepRootTransfer::StepRootTransfer(XSControl_Reader& reader) : RootTransfer(reader)
{
    const Handle(Transfer_TransientProcess)& process = m_transfer->TransientProcess();
    if (!process.IsNull() && ComponentsMayGoAhead())
        m_components = std::make_unique<Components>(reader, process);
}

StepRootTransfer::~StepRootTransfer() = default;

TopoDS_Shape StepRootTransfer::Transfer(Standard_Integer index, const Message_ProgressRange& range)
{
    const Handle(Standard_Transient) root = m_reader.RootForTransfer(index);
    const auto product = Handle(StepBasic_ProductDefinition)::DownCast(root);
    if (!m_components || product.IsNull())
        return TransferOne(root, range);
    Message_ProgressScope scope(range, nullptr, 2);
    // A component whose transfer raised stops the root's transfer, which then gives no shape.
    if (!m_components->TransferUnder(product, scope.Next()))
        return TopoDS_Shape();
    return TransferOne(root, scope.Next());
}
} // namespace exchange
