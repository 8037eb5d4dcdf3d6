#include "ReadFileJob.h"

#include <BRep_Builder.hxx>
#include <Message_ProgressScope.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Iterator.hxx>
#include <XSControl_TransferReader.hxx>
#include <XSControl_WorkSession.hxx>
#include <chrono>
#include <malloc.h>
#include <memory>
#include <optional>
#include <sys/stat.h>

#include "ChannelProgress.h"
#include "JobTrouble.h"
#include "LoadCheck.h"
#include "OccGuard.h"
#include "QuietMessenger.h"
#include "ReaderModules.h"
#include "ReadingProgress.h"
#include "ShapeBytes.h"
#include "WorkerFrames.h"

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

// What the reader module takes of address space: a module that could not be loaded while this
// much is not to be had did not fit in the memory limit.
constexpr std::size_t kReaderModuleBytes = std::size_t(64) << 20;

// What outlives a signal turned into an exception: it unwinds no further than the caller's frame.
struct Progress
{
    std::optional<ReadingProgress> reading;
    Handle(ChannelProgress) transfer;
};

// How long the roots transferred are gathered before they go to the library as one batch: it
// rebuilds a batch while this process transfers the next, and few batches keep the bytes few.
constexpr auto kBatchTime = std::chrono::milliseconds(5);
// A root that is a compound of many shapes goes in this many parts, so that the library rebuilds
// one part while this process writes the next.
constexpr int kRootParts = 8;
constexpr int kSplitChildren = 2 * kRootParts;

// Whether the root goes in parts: a compound of many children, with no placement of its own (its
// children then come back exactly as they are).
bool GoesInParts(const TopoDS_Shape& root)
{
    return root.ShapeType() == TopAbs_COMPOUND && root.Location().IsIdentity() &&
           root.Orientation() == TopAbs_FORWARD && root.NbChildren() >= kSplitChildren;
}

void SendInParts(WorkerChannel& channel, ShapeStreamWriter& stream, const TopoDS_Shape& root)
{
    const int children = root.NbChildren();
    const int perPart = (children + kRootParts - 1) / kRootParts;
    BRep_Builder builder;
    TopoDS_Compound part;
    builder.MakeCompound(part);
    int added = 0;
    for (TopoDS_Iterator it(root); it.More(); it.Next())
    {
        builder.Add(part, it.Value());
        const bool last = ++added == children;
        if (added % perPart != 0 && !last)
            continue;
        PayloadWriter payload;
        payload.Put(static_cast<std::uint8_t>(last ? 1 : 0)).PutBytes(stream.Next(part));
        channel.Send(FrameKind::kRootPart, payload.Bytes());
        builder.MakeCompound(part);
    }
}

// The reader's TransferRoots, root by root (the same transfer, in the same order, with the same
// progress), the roots sent in batches as they come, all of them pieces of one shape stream (what
// roots share stays shared in the library). All the roots, in one compound; the reader's own list
// of shapes stays empty.
TopoDS_Shape TransferRoots(WorkerChannel& channel, ReaderOfFormat& format, const Message_ProgressRange& range)
{
    XSControl_Reader& reader = *format.reader;
    const Standard_Integer count = reader.NbRootsForTransfer();
    reader.WS()->TransferReader()->BeginTransfer();
    reader.ClearShapes();
    const std::unique_ptr<RootTransfer> transfer(format.newRootTransfer(reader));
    BRep_Builder builder;
    TopoDS_Compound roots, batch;
    builder.MakeCompound(roots);
    builder.MakeCompound(batch);
    ShapeStreamWriter stream;
    auto batchStart = std::chrono::steady_clock::now();
    bool sent = false;
    const auto send = [&]
    {
        channel.Send(FrameKind::kShapes, stream.Next(batch));
        sent = true;
        builder.MakeCompound(batch);
        batchStart = std::chrono::steady_clock::now();
    };
    Message_ProgressScope scope(range, "Root", count);
    for (Standard_Integer i = 1; i <= count && scope.More(); ++i)
    {
        const TopoDS_Shape shape = transfer->Transfer(i, scope.Next());
        if (shape.IsNull())
            continue;
        builder.Add(roots, shape);
        if (GoesInParts(shape))
        {
            // The roots before it go first: the library keeps them in order.
            if (batch.NbChildren() > 0)
                send();
            SendInParts(channel, stream, shape);
            sent = true;
            continue;
        }
        builder.Add(batch, shape);
        if (std::chrono::steady_clock::now() - batchStart >= kBatchTime)
            send();
    }
    // The last batch; an empty one when no root came through, which the library then says.
    if (batch.NbChildren() > 0 || !sent)
        send();
    return roots;
}

TopoDS_Shape Transfer(WorkerChannel& channel, ReaderOfFormat& format, const std::string& file,
                      Progress& progress, const JobTrouble& trouble)
{
    XSControl_Reader& reader = *format.reader;
    progress.reading.emplace(channel, SizeOf(file));
    if (reader.ReadFile(file.c_str()) != IFSelect_RetDone)
    {
        // The reader catches what happens inside it, a failed allocation or a crash among them (a
        // crash after a failed allocation came of it).
        channel.SendFailure(trouble.RanOutOfMemory() ? FailureKind::kOutOfMemory
                            : trouble.Crashed()      ? FailureKind::kCrashed
                                                     : FailureKind::kNotValid,
                            "");
        return TopoDS_Shape();
    }
    progress.reading.reset();
    if (const std::string faults = DescribeLoadFaults(reader); !faults.empty())
        channel.Send(FrameKind::kLoadFaults, faults);

    progress.transfer = new ChannelProgress(channel, WorkerStage::kTransferring);
    return TransferRoots(channel, format, progress.transfer->Start());
}
} // namespace

TopoDS_Shape ReadFileJob(WorkerChannel& channel, ReadFormat format, const std::string& file)
{
    QuietMessenger quiet;
    const JobTrouble trouble;
    std::string failure;
    ReaderOfFormat reader = NewReader(format, failure);
    if (!reader.reader)
    {
        channel.SendFailure(trouble.RanOutOfMemory() || !AddressSpaceLeft(kReaderModuleBytes)
                                ? FailureKind::kOutOfMemory
                                : FailureKind::kNoReader,
                            failure);
        channel.Send(FrameKind::kEnd, {});
        return TopoDS_Shape();
    }
    Progress progress;
    TopoDS_Shape roots;
    const occt::GuardedCall read =
        occt::Guarded([&] { roots = Transfer(channel, reader, file, progress, trouble); });
    using End = occt::GuardedCall::End;
    if (read.end == End::kOutOfMemory || (!read.Done() && trouble.RanOutOfMemory()))
        channel.SendFailure(FailureKind::kOutOfMemory, "");
    else if (read.end == End::kCrashed)
        channel.SendFailure(FailureKind::kCrashed, read.reason);
    else if (!read.Done())
        channel.SendFailure(FailureKind::kDamaged, read.reason);
    else if (!roots.IsNull() && trouble.RanOutOfMemory())
    {
        // What the reader left out for want of memory is not known: the read is not to be trusted.
        channel.SendFailure(FailureKind::kOutOfMemory, "");
        roots.Nullify();
    }
    else if (!roots.IsNull() && roots.NbChildren() == 0 && trouble.Crashed())
        channel.SendFailure(FailureKind::kCrashed, ""); // a crash in every root's transfer
    channel.Send(FrameKind::kEnd, {});
    // The model the reader loaded is let go of while the library takes the roots in; what it
    // held goes back to the system, since this worker may live on idle.
    reader.reader.reset();
    ::malloc_trim(0);
    return roots;
}
} // namespace exchange
