#include "ModelMeshing.h"

#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Poly_Triangulation.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopTools_MapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <optional>

#include "MeshJob.h"
#include "OccGuard.h"
#include "TriangulationBytes.h"
#include "WorkerLimits.h"
#include "WorkerProcess.h"
#include "WorkerProgressLine.h"
#include "framework/WideFormat.h"

namespace exchange
{
namespace
{
struct ReadModel
{
    std::vector<TopoDS_Shape> roots;
    // Filled when first needed: the model's faces and, for each, the root it belongs to.
    TopTools_IndexedMapOfShape faces;
    std::vector<std::size_t> rootOfFace;
    // Set when meshing the whole model failed; its shapes are then meshed a call at a time.
    CString failure;
    // The worker that read the model, waiting to mesh it; and the model's size in binary BRep.
    std::unique_ptr<WorkerSession> reader;
    std::size_t bytes = 0;
};

// The model of the last read, kept for the process as a whole: QVLSTL2::Write is given shapes, not
// the model they came from, and the readers' and the writer's interfaces are fixed, so this is the
// one road by which a write learns the model of its shapes (to mesh each root at the deflection of
// its own box, in the worker that read it). A read leaves its model here (RememberReadModel); a
// write takes from it (TriangulateShapes), under the lock, since the two may run on different
// threads.
struct LastRead
{
    std::mutex lock;
    std::optional<ReadModel> model;
    // Faces the whole model's meshing left without triangles: not tried again.
    TopTools_MapOfShape unmeshable;
} g_lastRead;

TopoDS_Shape Bare(const TopoDS_Shape& face)
{
    return face.Located(TopLoc_Location()).Oriented(TopAbs_FORWARD);
}

bool HasTriangles(const TopoDS_Shape& face)
{
    TopLoc_Location location;
    const Handle(Poly_Triangulation)& mesh = BRep_Tool::Triangulation(TopoDS::Face(face), location);
    return !mesh.IsNull() && mesh->NbTriangles() > 0;
}

// Faces of `shape` that still need triangles, each once.
void AddMissingFaces(const TopoDS_Shape& shape, TopTools_IndexedMapOfShape& missing)
{
    for (TopExp_Explorer it(shape, TopAbs_FACE); it.More(); it.Next())
    {
        const TopoDS_Shape face = Bare(it.Current());
        if (!g_lastRead.unmeshable.Contains(face) && !missing.Contains(face) && !HasTriangles(face))
            missing.Add(face);
    }
}

void MapModel(ReadModel& model)
{
    if (!model.faces.IsEmpty())
        return;
    for (std::size_t root = 0; root < model.roots.size(); ++root)
    {
        MapFaces(model.roots[root], model.faces);
        model.rootOfFace.resize(static_cast<std::size_t>(model.faces.Extent()), root);
    }
}

// The road a read model's meshing takes. The first that works is taken: the whole model in the
// worker that read it, the whole model in a worker of its own (when the reader's worker is gone),
// and each shape as it is asked for, at the deflection of its root (when meshing the whole model
// failed: too large for the memory limit, say). All give the same triangles. TARVEX_MESH_ROUTE
// ("read-worker", "fresh-worker", "per-shape") takes the one road it names and no other, its
// failures included: the tests check every road on its own against OpenCASCADE alone, where a
// road falling back to the next would hide its faults.
enum class MeshRoute
{
    kAny,
    kReadWorker,
    kFreshWorker,
    kPerShape,
};

MeshRoute ChosenRoute()
{
    const char* route = std::getenv("TARVEX_MESH_ROUTE");
    if (!route)
        return MeshRoute::kAny;
    if (std::strcmp(route, "read-worker") == 0)
        return MeshRoute::kReadWorker;
    if (std::strcmp(route, "fresh-worker") == 0)
        return MeshRoute::kFreshWorker;
    if (std::strcmp(route, "per-shape") == 0)
        return MeshRoute::kPerShape;
    return MeshRoute::kAny;
}

constexpr const wchar_t* kMesherCrashed = L"the mesher crashed on them";

CString Failed(const wchar_t* why)
{
    return CString(framework::FormatWide(L"Unable to tessellate the shapes: %s", why));
}
CString Failed(const char* why)
{
    return CString(framework::FormatWide(L"Unable to tessellate the shapes: %hs", why));
}

// Runs a mesh job in `session` and attaches the triangulations that come back to the faces of
// `meshed`, numbered as the worker numbers them.
// `taken`, when given, tells whether the worker took the job at all.
MeshingOutcome RunMeshing(WorkerSession& session, const WorkerJob& job, const TopoDS_Shape& meshed,
                          WorkerProgressLine& progress, bool* taken = nullptr)
{
    MeshingOutcome outcome;
    WorkerRun run =
        session.Run(job, [&progress](WorkerStage stage, double fraction) { progress.Show(stage, fraction); });
    if (taken)
        *taken = run.heard || run.end == WorkerEnd::kFinished;
    switch (run.end)
    {
    case WorkerEnd::kNotStarted:
        outcome.failure =
            CString(framework::FormatWide(L"Unable to tessellate the shapes: the mesher cannot be "
                                          L"started (%hs)",
                                          run.detail.c_str()));
        return outcome;
    case WorkerEnd::kTimedOut:
        outcome.failure = CString(framework::FormatWide(
            L"Unable to tessellate the shapes: meshing took longer than %d s", job.timeLimitSeconds));
        return outcome;
    case WorkerEnd::kOutOfMemory:
    case WorkerEnd::kKilled:
        outcome.failure = Failed(StoppedReason(run, L"the mesher").c_str());
        return outcome;
    case WorkerEnd::kCrashed:
        outcome.failure = Failed(kMesherCrashed);
        return outcome;
    case WorkerEnd::kFinished:
        break;
    }
    TopTools_IndexedMapOfShape faces;
    MapFaces(meshed, faces);
    for (const Frame& frame : run.frames)
    {
        if (frame.kind == FrameKind::kTriangulations && !AttachTriangulations(frame.payload, faces))
            outcome.failure = Failed(L"the mesher's answer is damaged");
        if (frame.kind == FrameKind::kFailure)
        {
            PayloadReader payload(frame.payload);
            FailureKind kind{};
            payload.Get(kind);
            const std::string detail(payload.Rest());
            // Short of memory, the mesher leaves faces out as if they could not be meshed: what
            // it made is not all there is, and another road (smaller jobs) may do better.
            if (kind == FailureKind::kOutOfMemory)
                outcome.failure = Failed(OutOfMemoryLimit(L"the mesher").c_str());
            else
                outcome.faceFailure =
                    kind == FailureKind::kCrashed ? Failed(kMesherCrashed) : Failed(detail.c_str());
        }
    }
    return outcome;
}

// Meshes `parts` in a worker of their own.
MeshingOutcome MeshParts(const std::vector<MeshPart>& parts, WorkerProgressLine& progress)
{
    WorkerJob job;
    job.kind = FrameKind::kMeshJob;
    const occt::GuardedCall written = occt::Guarded([&] { job.payload = MeshJobToBytes(parts); });
    if (!written.Done())
        return MeshingOutcome{Failed(written.reason.c_str()), CString()};
    job.timeLimitSeconds = TimeLimitSeconds(job.payload.size());
    WorkerSession session;
    return RunMeshing(session, job, PartsCompound(parts), progress);
}

// Meshes the whole model of the last read when `missing` holds a face of it. Afterwards the model is
// let go of, unless its meshing failed: then it stays, for meshing its shapes one call at a time.
// The failure is given back only when the route allows no other.
MeshingOutcome MeshWholeModel(const TopTools_IndexedMapOfShape& missing, MeshRoute route,
                              WorkerProgressLine& progress)
{
    if (!g_lastRead.model || route == MeshRoute::kPerShape)
        return MeshingOutcome();
    MapModel(*g_lastRead.model);
    bool needed = false;
    for (Standard_Integer i = 1; i <= missing.Extent() && !needed; ++i)
        needed = g_lastRead.model->faces.Contains(missing(i));
    if (!needed)
        return MeshingOutcome();
    if (!g_lastRead.model->failure.IsEmpty())
        return route == MeshRoute::kAny ? MeshingOutcome()
                                        : MeshingOutcome{g_lastRead.model->failure, CString()};
    std::vector<MeshPart> parts;
    for (const TopoDS_Shape& root : g_lastRead.model->roots)
        parts.push_back(MeshPart{root, TopoDS_Shape()});
    MeshingOutcome outcome;
    bool taken = false;
    if (route != MeshRoute::kFreshWorker && g_lastRead.model->reader && g_lastRead.model->reader->Open())
    {
        // The worker that read the model still holds it: it meshes it without the model crossing
        // over again.
        WorkerJob job;
        job.kind = FrameKind::kMeshReadJob;
        job.timeLimitSeconds = TimeLimitSeconds(g_lastRead.model->bytes);
        outcome = RunMeshing(*g_lastRead.model->reader, job, PartsCompound(parts), progress, &taken);
        g_lastRead.model->reader.reset();
    }
    // No worker waited, or it went before it took the job (it ended as it stopped waiting, say).
    if (!taken && route != MeshRoute::kReadWorker)
        outcome = MeshParts(parts, progress);
    else if (!taken)
        outcome.failure = Failed(L"the worker that read the model is gone");
    if (!outcome.failure.IsEmpty())
    {
        g_lastRead.model->failure = outcome.failure;
        return route == MeshRoute::kAny ? MeshingOutcome() : outcome;
    }
    for (Standard_Integer i = 1; i <= g_lastRead.model->faces.Extent(); ++i)
        if (!HasTriangles(g_lastRead.model->faces(i)))
            g_lastRead.unmeshable.Add(g_lastRead.model->faces(i));
    g_lastRead.model.reset();
    return MeshingOutcome();
}

} // namespace

void RememberReadModel(std::vector<TopoDS_Shape> roots, std::unique_ptr<WorkerSession> reader,
                       std::size_t modelBytes)
{
    const std::lock_guard<std::mutex> guard(g_lastRead.lock);
    g_lastRead.model.emplace();
    g_lastRead.model->roots = std::move(roots);
    g_lastRead.model->reader = std::move(reader);
    g_lastRead.model->bytes = modelBytes;
    g_lastRead.unmeshable.Clear();
}

MeshingOutcome TriangulateShapes(const TopTools_HSequenceOfShape& shapes)
{
    const std::lock_guard<std::mutex> guard(g_lastRead.lock);
    TopTools_IndexedMapOfShape missing;
    for (Standard_Integer i = 1; i <= shapes.Length(); ++i)
        AddMissingFaces(shapes.Value(i), missing);
    if (missing.IsEmpty())
        return MeshingOutcome();

    WorkerProgressLine progress;
    const MeshRoute route = ChosenRoute();
    const MeshingOutcome whole = MeshWholeModel(missing, route, progress);
    if (!whole.failure.IsEmpty())
        return whole;

    // What is left: shapes of a model whose whole meshing failed, and shapes of no read model.
    if (g_lastRead.model)
        MapModel(*g_lastRead.model);
    std::vector<MeshPart> parts;
    BRep_Builder builder;
    TopoDS_Compound others, othersToMesh;
    builder.MakeCompound(others);
    builder.MakeCompound(othersToMesh);
    bool anyOther = false;
    Standard_Integer modelFaces = 0;
    for (Standard_Integer i = 1; i <= shapes.Length(); ++i)
    {
        const TopoDS_Shape& shape = shapes.Value(i);
        if (shape.IsNull())
            continue;
        TopTools_IndexedMapOfShape own;
        AddMissingFaces(shape, own);
        std::optional<std::size_t> root;
        if (g_lastRead.model)
            for (TopExp_Explorer it(shape, TopAbs_FACE); it.More() && !root; it.Next())
                if (const Standard_Integer index = g_lastRead.model->faces.FindIndex(Bare(it.Current())))
                    root = g_lastRead.model->rootOfFace[static_cast<std::size_t>(index - 1)];
        if (root)
        {
            modelFaces += own.Extent();
            if (!own.IsEmpty())
                parts.push_back(MeshPart{shape, g_lastRead.model->roots[*root]});
            continue;
        }
        builder.Add(others, shape);
        if (!own.IsEmpty())
        {
            builder.Add(othersToMesh, shape);
            anyOther = true;
        }
    }
    // All of the failed model is asked for: running it again would end the same way.
    if (g_lastRead.model && !g_lastRead.model->failure.IsEmpty() &&
        modelFaces == g_lastRead.model->faces.Extent() && !parts.empty())
        return MeshingOutcome{g_lastRead.model->failure, CString()};
    if (anyOther)
        parts.push_back(MeshPart{othersToMesh, others});
    if (parts.empty())
        return MeshingOutcome();
    return MeshParts(parts, progress);
}
} // namespace exchange
