#include "ShapeFileReading.h"

#include <BRep_Builder.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Iterator.hxx>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "CompoundOpening.h"
#include "InputFileCheck.h"
#include "ModelMeshing.h"
#include "ShapeBytes.h"
#include "StlModule.h"
#include "UnreadableFile.h"
#include "WorkerLimits.h"
#include "WorkerProcess.h"
#include "WorkerProgressLine.h"
#include "exchange/ReaderStart.h"
#include "framework/TextEncoding.h"
#include "framework/WarningLog.h"
#include "framework/WideFormat.h"

namespace exchange
{
namespace
{
std::uint64_t SizeOf(const std::string& file)
{
    struct stat info
    {
    };
    return ::stat(file.c_str(), &info) == 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
}

// The reason a finished worker gave for failing, worded for the user; empty when it did not fail.
CString FailureOf(const Frame& frame, const wchar_t* formatName, const CString& path)
{
    PayloadReader payload(frame.payload);
    FailureKind kind{};
    payload.Get(kind);
    const std::string detail(payload.Rest());
    switch (kind)
    {
    case FailureKind::kNotValid:
        return UnreadableFile(path, framework::FormatWide(L"it is not a valid %s file", formatName));
    case FailureKind::kOutOfMemory:
        return UnreadableFile(path, OutOfMemoryLimit(L"the reader"));
    case FailureKind::kNoReader:
        return UnreadableFile(path, kReaderCannotStart + framework::FromUtf8(detail));
    case FailureKind::kCrashed:
        return UnreadableFile(path, kReaderCrashed);
    case FailureKind::kDamaged:
        break;
    }
    return UnreadableFile(path, "the file is damaged: " + (detail.empty() ? "the reader stopped" : detail));
}

// The roots of a read, rebuilt as their batches and parts come in while the worker goes on with the
// next (kShapes, kRootPart): pieces of one shape stream, so that what roots share stays shared.
class ArrivingRoots
{
public:
    // Takes a frame of roots; false for a frame of another kind.
    bool Take(const Frame& frame)
    {
        const bool part = frame.kind == FrameKind::kRootPart;
        if (!part && frame.kind != FrameKind::kShapes)
            return false;
        m_any = true;
        PayloadReader payload(frame.payload);
        std::uint8_t lastPart = 0;
        const TopoDS_Shape shapes =
            m_unbuilt || (part && !payload.Get(lastPart)) ? TopoDS_Shape() : m_stream.Next(payload.Rest());
        m_bytes += payload.Left();
        m_unbuilt = shapes.IsNull();
        if (m_unbuilt)
            return true;
        BRep_Builder builder;
        if (part && m_pending.IsNull())
            builder.MakeCompound(m_pending);
        for (TopoDS_Iterator it(shapes); it.More(); it.Next())
        {
            if (part)
                builder.Add(m_pending, it.Value());
            else
                m_roots.push_back(it.Value());
        }
        if (lastPart)
        {
            m_roots.push_back(m_pending);
            m_pending.Nullify();
        }
        return true;
    }

    // Every root came through whole and could be rebuilt.
    bool Whole() const { return m_any && !m_unbuilt && m_pending.IsNull(); }
    std::vector<TopoDS_Shape>& Roots() { return m_roots; }
    // Their size in binary BRep.
    std::size_t Bytes() const { return m_bytes; }

private:
    ShapeStreamReader m_stream;
    std::vector<TopoDS_Shape> m_roots;
    TopoDS_Compound m_pending; // the root whose parts are coming
    std::size_t m_bytes = 0;
    bool m_any = false;
    bool m_unbuilt = false;
};

CString WorkerTrouble(const WorkerRun& run, int timeLimit, const CString& path)
{
    switch (run.end)
    {
    case WorkerEnd::kNotStarted:
        return UnreadableFile(path, kReaderCannotStart + framework::FromUtf8(run.detail));
    case WorkerEnd::kTimedOut:
        return UnreadableFile(path, framework::FormatWide(L"reading took longer than %d s", timeLimit));
    case WorkerEnd::kOutOfMemory:
    case WorkerEnd::kKilled:
        return UnreadableFile(path, StoppedReason(run, L"the reader"));
    case WorkerEnd::kCrashed:
        return UnreadableFile(path, kReaderCrashed);
    case WorkerEnd::kFinished:
        break;
    }
    return CString();
}
} // namespace

CString ReadShapeFile(ShapeFormat format, const CString& path, TopTools_HSequenceOfShape& shapes,
                      bool openCompounds, const FormatCheck& checkFormat)
{
    CString reason = CheckInputFile(path);
    if (!reason.IsEmpty())
        return reason;
    const std::string file = framework::ToUtf8(path);
    if (checkFormat)
    {
        reason = checkFormat(file, path);
        if (!reason.IsEmpty())
            return reason;
    }

    const wchar_t* formatName = format == ShapeFormat::kIges ? L"IGES" : L"STEP";
    WorkerJob job;
    PayloadWriter payload;
    payload.Put(format == ShapeFormat::kIges ? ReadFormat::kIges : ReadFormat::kStep).PutBytes(file);
    job.kind = FrameKind::kReadJob;
    job.payload = std::move(payload.Bytes());
    job.timeLimitSeconds = TimeLimitSeconds(SizeOf(file));
    // The worker stays for the meshing of what it read, which often comes next; the STL module
    // that meshing needs loads here while the worker reads.
    job.meanwhile = []
    {
        std::string ignored;
        StlModule(ignored);
    };
    // The roots are handed over only when the whole file went through.
    ArrivingRoots roots;
    job.take = [&roots](const Frame& frame) { return roots.Take(frame); };
    auto session = std::make_unique<WorkerSession>();
    WorkerRun run;
    {
        WorkerProgressLine progress;
        run = session->Run(job, [&progress](WorkerStage stage, double fraction)
                           { progress.Show(stage, fraction); });
    }
    reason = WorkerTrouble(run, job.timeLimitSeconds, path);
    if (!reason.IsEmpty())
        return reason;

    std::string loadFaults;
    for (const Frame& frame : run.frames)
    {
        if (frame.kind == FrameKind::kFailure)
            return FailureOf(frame, formatName, path);
        if (frame.kind == FrameKind::kLoadFaults)
            loadFaults = frame.payload;
    }
    run.frames.clear();
    // The transferred shapes did not come through: geometry so far out that it cannot be rebuilt.
    if (!roots.Whole())
        return UnreadableFile(path, L"the file is damaged: its shapes cannot be rebuilt");

    Handle(TopTools_HSequenceOfShape) found = new TopTools_HSequenceOfShape();
    for (const TopoDS_Shape& root : roots.Roots())
        AppendShape(root, openCompounds, *found);
    if (found->IsEmpty())
        return CString(
            framework::FormatWide(L"No shape could be transferred from file: %s "
                                  L"(it holds no geometry the reader understands, or it is damaged)",
                                  path.GetString()));
    // The read goes on, as the reader did; the host tells the user what may be missing and why.
    if (!loadFaults.empty())
        framework::LogWarning(L"the file is damaged: the reader's check found " +
                              framework::FromUtf8(loadFaults) + L"; what they touch may be missing");
    RememberReadModel(std::move(roots.Roots()), std::move(session), roots.Bytes());
    for (Standard_Integer i = 1; i <= found->Length(); ++i)
        shapes.Append(found->Value(i));
    return CString();
}
} // namespace exchange
