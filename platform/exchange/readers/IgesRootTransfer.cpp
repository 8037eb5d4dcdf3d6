#include "IgesRootTransfer.h"

#include <BRepLib.hxx>
#include <BRep_Builder.hxx>
#include <IGESBasic_Group.hxx>
#include <IGESData_ColorEntity.hxx>
#include <IGESData_LabelDisplayEntity.hxx>
#include <IGESData_LevelListEntity.hxx>
#include <IGESData_LineFontEntity.hxx>
#include <IGESData_TransfEntity.hxx>
#include <IGESData_ViewKindEntity.hxx>
#include <IGESData_GlobalSection.hxx>
#include <IGESData_IGESEntity.hxx>
#include <IGESData_IGESModel.hxx>
#include <IGESToBRep_Actor.hxx>
#include <IGESToBRep_CurveAndSurface.hxx>
#include <Interface_EntityIterator.hxx>
#include <Interface_Graph.hxx>
#include <Interface_Static.hxx>
#include <Message_ProgressScope.hxx>
#include <ShapeExtend_Explorer.hxx>
#include <ShapeFix_ShapeTolerance.hxx>
#include <Standard_ErrorHandler.hxx>
#include <Standard_Failure.hxx>
#include <TopoDS_Compound.hxx>
#include <TransferBRep_ShapeBinder.hxx>
#include <Transfer_TransientProcess.hxx>
#include <XSAlgo.hxx>
#include <XSAlgo_AlgoContainer.hxx>
#include <XSControl_WorkSession.hxx>
#include <algorithm>
#include <unordered_map>
#include <vector>

#include "ForkedTransfer.h"

namespace exchange
{
namespace
{
// The fewest entities of the model a process transfers, and the slices each process takes, one
// after the other in a child of their own (ForkedWork.h says why).
constexpr std::size_t kEntitiesPerProcess = 5000;
constexpr int kSlicesPerProcess = 4;

// A root group, and what OpenCASCADE's transfer of it (IGESToBRep_Actor::Transfer, then the group
// branch of IGESToBRep_CurveAndSurface::TransferGeometry) reads besides.
struct Group
{
    Handle(IGESData_IGESModel) model;
    Handle(IGESToBRep_Actor) actor;
    Handle(IGESBasic_Group) members;
    bool onlyVisible = false;
};

// Whether `root` is a group whose members may be transferred in slices: one the actor transfers as a
// group (not a faulty entity it leaves out, not blanked where only visible ones are read), of at
// least one member, and with no placement of its own (the group's shape healing would then work on
// its placed members).
bool GroupOf(const Handle(Standard_Transient) & root, const Handle(Transfer_ActorOfTransientProcess) & actor,
             const Handle(Interface_InterfaceModel) & model, Group& group)
{
    group.model = Handle(IGESData_IGESModel)::DownCast(model);
    group.actor = Handle(IGESToBRep_Actor)::DownCast(actor);
    group.members = Handle(IGESBasic_Group)::DownCast(root);
    group.onlyVisible = Interface_Static::IVal("read.iges.onlyvisible") != 0;
    if (group.model.IsNull() || group.actor.IsNull() || group.members.IsNull() ||
        !group.actor->Recognize(root))
        return false;
    if (Interface_Static::IVal("read.iges.faulty.entities") == 0 &&
        group.model->IsErrorEntity(group.model->Number(root)))
        return false;
    return !(group.onlyVisible && group.members->BlankStatus() == 1) && group.members->NbEntities() >= 1 &&
           !group.members->HasTransf();
}

// The precision the group's transfer gives its geometry (IGESToBRep_CurveAndSurface::SetEpsGeom),
// taken only above 1e-8, and the tolerance it heals and trims the shape with.
Standard_Real Precision(const Group& group)
{
    return Interface_Static::IVal("read.precision.mode") == 0 ? group.model->GlobalSection().Resolution()
                                                              : Interface_Static::RVal("read.precision.val");
}

Standard_Real Tolerance(const Group& group)
{
    const Standard_Real precision = Precision(group);
    return precision > 1.E-08 ? precision * group.model->GlobalSection().UnitValue()
                              : group.actor->UsedTolerance();
}

// The members that go into the group's shape, as its transfer takes them.
bool Taken(const Group& group, const Handle(IGESData_IGESEntity) & member)
{
    return !member.IsNull() && !(group.onlyVisible && member->BlankStatus() == 1);
}

// Whether `entity` is of a kind that members share widely and the transfer only reads values of
// (placements, colours, line fonts, levels, views, label displays): no shape comes of it.
bool OnlyRead(const Handle(Standard_Transient) & entity)
{
    return entity->IsKind(STANDARD_TYPE(IGESData_TransfEntity)) ||
           entity->IsKind(STANDARD_TYPE(IGESData_ColorEntity)) ||
           entity->IsKind(STANDARD_TYPE(IGESData_LineFontEntity)) ||
           entity->IsKind(STANDARD_TYPE(IGESData_LevelListEntity)) ||
           entity->IsKind(STANDARD_TYPE(IGESData_ViewKindEntity)) ||
           entity->IsKind(STANDARD_TYPE(IGESData_LabelDisplayEntity));
}

// The group's members (numbered from 0) in at most `count` slices: members that refer, however
// deep, to one entity (a face two shells share, a curve two faces trim with) go to the same slice,
// whose transfer then makes one shape of it, as the group's own transfer does.
std::vector<std::vector<std::size_t>> SlicesOf(const Group& group, const Interface_Graph& graph,
                                               std::size_t count)
{
    const auto members = static_cast<std::size_t>(group.members->NbEntities());
    UnitGroups groups(members);
    std::vector<std::size_t> weights(members, 0);
    // Each entity met, with the member it was first met under.
    std::unordered_map<const Standard_Transient*, std::size_t> ownerOf{{group.members.get(), members}};
    for (std::size_t member = 0; member < members; ++member)
    {
        std::vector<Handle(Standard_Transient)> pending{
            group.members->Entity(static_cast<Standard_Integer>(member) + 1)};
        while (!pending.empty())
        {
            const Handle(Standard_Transient) entity = pending.back();
            pending.pop_back();
            if (entity.IsNull() || OnlyRead(entity))
                continue;
            const auto [owner, fresh] = ownerOf.try_emplace(entity.get(), member);
            if (!fresh)
            {
                // Met before, with all it refers to (the group itself is no member's).
                if (owner->second < members)
                    groups.Join(member, owner->second);
                continue;
            }
            ++weights[member];
            for (Interface_EntityIterator shared = graph.Shareds(entity); shared.More(); shared.Next())
                pending.push_back(shared.Value());
        }
    }
    return groups.Slices(count, weights);
}

// In a slice's process: the members numbered `slice` (from 0) transferred and fixed as the group's
// transfer transfers and fixes them, with the same settings. OpenCASCADE's own guards are repeated
// as they are (a member whose transfer raises is left out; nothing else is caught).
bool TransferMembers(const Handle(Transfer_TransientProcess) & process, const Group& group,
                     const std::vector<std::size_t>& slice)
{
    XSAlgo::AlgoContainer()->PrepareForTransfer();
    IGESToBRep_CurveAndSurface transfer;
    transfer.SetModel(group.model);
    transfer.SetContinuity(group.actor->GetContinuity());
    transfer.SetTransferProcess(process);
    transfer.SetModeApprox(Interface_Static::IVal("read.iges.bspline.approxd1.mode") > 0);
    transfer.SetSurfaceCurve(Interface_Static::IVal("read.surfacecurve.mode"));
    if (const Standard_Real precision = Precision(group); precision > 1.E-08)
        transfer.SetEpsGeom(precision);
    const Standard_Integer mapped = process->NbMapped();
    BRep_Builder builder;
    TopoDS_Compound members;
    builder.MakeCompound(members);
    for (const std::size_t index : slice)
    {
        const Handle(IGESData_IGESEntity) member =
            group.members->Entity(static_cast<Standard_Integer>(index) + 1);
        if (!Taken(group, member))
            continue;
        TopoDS_Shape item;
        if (transfer.HasShapeResult(member))
            item = transfer.GetShapeResult(member);
        else
        {
            try
            {
                OCC_CATCH_SIGNALS
                item = transfer.TransferGeometry(member);
            }
            catch (const Standard_Failure&)
            {
                item.Nullify();
            }
        }
        if (item.IsNull())
            continue;
        builder.Add(members, item);
        transfer.SetShapeResult(member, item);
    }
    Handle(Standard_Transient) healing;
    XSAlgo::AlgoContainer()->ProcessShape(members, Tolerance(group), transfer.GetMaxTol(),
                                          "read.iges.resource.name", "read.iges.sequence", healing);
    XSAlgo::AlgoContainer()->MergeTransferInfo(process, healing, mapped);
    return true;
}

// The group's shape put together from its members' results as its transfer puts it together, with
// what the transfer does last to a shape of one kind (regularity of its edges, tolerances trimmed).
TopoDS_Shape Assembled(const Handle(Transfer_TransientProcess) & process, const Group& group)
{
    BRep_Builder builder;
    TopoDS_Compound shape;
    builder.MakeCompound(shape);
    for (Standard_Integer i = 1; i <= group.members->NbEntities(); ++i)
    {
        const Handle(IGESData_IGESEntity) member = group.members->Entity(i);
        if (!Taken(group, member))
            continue;
        const auto result = Handle(TransferBRep_ShapeBinder)::DownCast(process->Find(member));
        if (!result.IsNull() && result->HasResult())
            builder.Add(shape, result->Result());
    }
    ShapeExtend_Explorer explorer;
    if (explorer.ShapeType(shape, Standard_True) != TopAbs_SHAPE)
    {
        if (const Standard_Real angle = Interface_Static::RVal("read.encoderegularity.angle"); angle > 0)
        {
            try
            {
                OCC_CATCH_SIGNALS
                BRepLib::EncodeRegularity(shape, angle);
            }
            catch (const Standard_Failure&)
            {
            }
        }
        if (Interface_Static::IVal("read.maxprecision.mode") == 1)
            ShapeFix_ShapeTolerance().LimitTolerance(
                shape, 0., std::max(Tolerance(group), Interface_Static::RVal("read.maxprecision.val")));
    }
    process->Bind(group.members, new TransferBRep_ShapeBinder(shape));
    return shape;
}
} // namespace

TopoDS_Shape IgesRootTransfer::Transfer(Standard_Integer index, const Message_ProgressRange& range)
{
    const Handle(Standard_Transient) root = m_reader.RootForTransfer(index);
    const Handle(Transfer_TransientProcess)& process = m_transfer->TransientProcess();
    Group group;
    if (process.IsNull() || !GroupOf(root, m_transfer->Actor(), m_reader.Model(), group))
        return TransferOne(root, range);
    const Standard_Integer members = group.members->NbEntities();
    const int processes = std::min<int>(
        TransferProcesses(static_cast<std::size_t>(group.model->NbEntities()), kEntitiesPerProcess), members);
    if (processes < 2)
        return TransferOne(root, range);
    const std::vector<std::vector<std::size_t>> slices =
        SlicesOf(group, m_reader.WS()->Graph(), static_cast<std::size_t>(processes * kSlicesPerProcess));
    if (slices.size() < 2)
        return TransferOne(root, range);
    const auto transfer = [&](int slice)
    { return TransferMembers(process, group, slices[static_cast<std::size_t>(slice)]); };
    Message_ProgressScope scope(range, nullptr, 2);
    if (!TransferInProcesses(process, static_cast<int>(slices.size()), processes, transfer, scope.Next()))
        return TransferOne(root, scope.Next());
    return Assembled(process, group);
}
} // namespace exchange
