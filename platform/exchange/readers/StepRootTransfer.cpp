#include "StepRootTransfer.h"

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
#include <cstring>
#include <numeric>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "ForkedTransfer.h"

namespace exchange
{
namespace
{
using Occurrence = Handle(StepRepr_NextAssemblyUsageOccurrence);
using Product = Handle(StepBasic_ProductDefinition);
using Representation = Handle(StepRepr_Representation);
using Placement = Handle(StepShape_ContextDependentShapeRepresentation);
using Items = Handle(StepRepr_HArray1OfRepresentationItem);
// The root's components in slices, each transferred in a process of its own.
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
        const int processes = TransferProcesses(products, kProductsPerProcess);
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

    // The root's components in slices for `processes` processes, a few slices each; none when they
    // stay in this process. Components whose trees hold a product in common go to the same slice,
    // which transfers that product once, as the root's own transfer would.
    Slices SlicesOf(const Product& root, bool narrow, int processes) const
    {
        const std::vector<Component>& top = m_components.at(root.get());
        // One left within its assembly is transferred there, by the root's own transfer.
        if (processes < 2 || !narrow || m_process->NbMapped() != 0)
            return {};
        // The components grouped by the products below them, each product owned (for its weight)
        // by the component it was first met under.
        UnitGroups groups(top.size());
        std::vector<std::size_t> weights(top.size(), 1);
        std::unordered_map<const Standard_Transient*, std::size_t> nodeOf;
        std::vector<std::pair<const Standard_Transient*, std::size_t>> below; // products and owners, as met
        const auto node = [&](const Product& product, std::size_t owner)
        {
            const auto [found, fresh] = nodeOf.try_emplace(product.get(), 0);
            if (fresh)
            {
                found->second = groups.AddNode();
                below.emplace_back(product.get(), owner);
                ++weights[owner];
            }
            return found->second;
        };
        for (std::size_t i = 0; i < top.size(); ++i)
            if (const Product child = top[i].occurrence->RelatedProductDefinition(); !child.IsNull())
                groups.Join(i, node(child, i));
        for (std::size_t at = 0; at < below.size(); ++at)
        {
            const auto [product, owner] = below[at];
            const auto components = m_components.find(product);
            if (components == m_components.end())
                continue;
            const std::size_t here = nodeOf.at(product);
            for (const Component& component : components->second)
                if (const Product child = component.occurrence->RelatedProductDefinition(); !child.IsNull())
                    groups.Join(here, node(child, owner));
        }
        return groups.Slices(static_cast<std::size_t>(processes) * kSlicesPerProcess, weights);
    }

    // Transfers the root's components in processes of their own, a slice each, and binds here what
    // they bound (ForkedTransfer.h); false, nothing bound, when they must be transferred here.
    bool TransferInProcesses(const Product& root, const Slices& slices, int processes,
                             const Message_ProgressRange& range)
    {
        const std::vector<Component>& top = m_components.at(root.get());
        const auto transfer = [&](int slice)
        {
            for (const std::size_t i : slices[static_cast<std::size_t>(slice)])
                if (!TransferWithin(top[i], true, Message_ProgressRange()))
                    return false;
            return true;
        };
        if (!exchange::TransferInProcesses(m_process, static_cast<int>(slices.size()), processes, transfer,
                                           range))
            return false;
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
    // The fewest products a process transfers.
    static constexpr std::size_t kProductsPerProcess = 16;
    // Slices a process, one after the other in a child of their own (ForkedWork.h says why).
    static constexpr std::size_t kSlicesPerProcess = 4;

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
