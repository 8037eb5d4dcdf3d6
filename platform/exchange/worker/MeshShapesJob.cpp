#include "MeshShapesJob.h"

#include <BRepMesh_IncrementalMesh.hxx>
#include <Message_ProgressScope.hxx>
#include <OSD_Parallel.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopTools_MapOfShape.hxx>
#include <mutex>
#include <string>
#include <vector>

#include "ChannelProgress.h"
#include "JobTrouble.h"
#include "MeshDeflection.h"
#include "MeshJob.h"
#include "OccGuard.h"
#include "QuietMessenger.h"
#include "TriangulationBytes.h"

namespace exchange
{
namespace
{
// Parts that share a face cannot be meshed at the same time: they would write one triangulation
// from two threads.
bool PartsShareFaces(const std::vector<MeshPart>& parts)
{
    TopTools_MapOfShape seen;
    for (const MeshPart& part : parts)
    {
        TopTools_MapOfShape own;
        for (TopExp_Explorer it(part.shape, TopAbs_FACE); it.More(); it.Next())
        {
            const TopoDS_Shape face = it.Current().Located(TopLoc_Location()).Oriented(TopAbs_FORWARD);
            if (own.Add(face) && !seen.Add(face))
                return true;
        }
    }
    return false;
}

class PartMesher
{
public:
    PartMesher(std::vector<MeshPart>& parts, std::vector<Message_ProgressRange>& ranges)
        : m_parts(parts), m_ranges(ranges)
    {
    }

    void operator()(int index) const
    {
        MeshPart& part = m_parts[static_cast<std::size_t>(index)];
        const occt::GuardedCall meshed = occt::Guarded(
            [&]
            {
                IMeshTools_Parameters parameters;
                parameters.Deflection = DeflectionFor(part.extent.IsNull() ? part.shape : part.extent);
                parameters.Angle = kAngularDeflection;
                parameters.InParallel = Standard_True;
                BRepMesh_IncrementalMesh mesher(part.shape, parameters,
                                                m_ranges[static_cast<std::size_t>(index)]);
            });
        if (!meshed.Done())
            Remember(meshed.reason.c_str(), meshed.end == occt::GuardedCall::End::kCrashed);
    }

    const std::string& Failure() const { return m_failure; }
    bool Crashed() const { return m_crashed; }

private:
    void Remember(const char* reason, bool crashed) const
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        if (m_failure.empty())
        {
            m_failure = reason && *reason ? reason : "the mesher stopped";
            m_crashed = crashed;
        }
    }

    std::vector<MeshPart>& m_parts;
    std::vector<Message_ProgressRange>& m_ranges;
    mutable std::mutex m_lock;
    mutable std::string m_failure;
    mutable bool m_crashed = false;
};

// Meshes every part, parts and faces in parallel, and sends back the faces' triangulations
// (kTriangulations), numbered as MapFaces numbers the compound of the parts. A part whose mesher
// raised an exception sends the reason (kFailure) after them; the other parts still count.
void MeshParts(WorkerChannel& channel, std::vector<MeshPart>& parts)
{
    QuietMessenger quiet;
    const JobTrouble trouble;

    Handle(ChannelProgress) progress = new ChannelProgress(channel, WorkerStage::kMeshing);
    Message_ProgressScope scope(progress->Start(), nullptr, static_cast<double>(parts.size()));
    std::vector<Message_ProgressRange> ranges;
    for (std::size_t i = 0; i < parts.size(); ++i)
        ranges.push_back(scope.Next());
    PartMesher mesher(parts, ranges);
    // Each part's mesher spreads its faces over the cores too; parts at once help when there are
    // many small ones.
    const bool together = parts.size() > 1 && !PartsShareFaces(parts);
    OSD_Parallel::For(0, static_cast<int>(parts.size()), mesher, !together);

    TopTools_IndexedMapOfShape faces;
    MapFaces(PartsCompound(parts), faces);
    channel.Send(FrameKind::kTriangulations, TriangulationsToBytes(faces));
    // The mesher leaves a face it had no memory for without triangles, as if it could not be meshed.
    if (trouble.RanOutOfMemory())
        channel.SendFailure(FailureKind::kOutOfMemory, "");
    else if (!mesher.Failure().empty())
        channel.SendFailure(mesher.Crashed() ? FailureKind::kCrashed : FailureKind::kDamaged,
                            mesher.Failure());
}
} // namespace

void MeshShapesJob(WorkerChannel& channel, std::string request)
{
    std::vector<MeshPart> parts;
    if (!MeshJobFromBytes(request, parts))
    {
        channel.SendFailure(FailureKind::kDamaged, "the mesh job could not be read");
        return;
    }
    request = std::string();
    MeshParts(channel, parts);
}

void MeshReadRoots(WorkerChannel& channel, const TopoDS_Shape& roots)
{
    std::vector<MeshPart> parts;
    for (TopoDS_Iterator it(roots); it.More(); it.Next())
        parts.push_back(MeshPart{it.Value(), TopoDS_Shape()});
    MeshParts(channel, parts);
}
} // namespace exchange
