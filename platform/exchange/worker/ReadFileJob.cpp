#include "ReadFileJob.h"

#include <BRep_Builder.hxx>
#include <Standard_ErrorHandler.hxx>
#include <Standard_Failure.hxx>
#include <TopoDS_Compound.hxx>
#include <malloc.h>
#include <memory>
#include <new>
#include <optional>
#include <sys/stat.h>

#include "ChannelProgress.h"
#include "LoadCheck.h"
#include "QuietMessenger.h"
#include "ReaderModules.h"
#include "ReadingProgress.h"
#include "ShapeBytes.h"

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

// What outlives a signal turned into an exception: it unwinds no further than the caller's frame.
struct Progress
{
    std::optional<ReadingProgress> reading;
    Handle(ChannelProgress) transfer;
};

TopoDS_Shape Transfer(WorkerChannel& channel, XSControl_Reader& reader, const std::string& file,
                      Progress& progress)
{
    progress.reading.emplace(channel, SizeOf(file));
    if (reader.ReadFile(file.c_str()) != IFSelect_RetDone)
    {
        channel.SendFailure(FailureKind::kNotValid, "");
        return TopoDS_Shape();
    }
    progress.reading.reset();
    if (const std::string faults = DescribeLoadFaults(reader); !faults.empty())
        channel.Send(FrameKind::kLoadFaults, faults);

    progress.transfer = new ChannelProgress(channel, WorkerStage::kTransferring);
    reader.TransferRoots(progress.transfer->Start());
    BRep_Builder builder;
    TopoDS_Compound roots;
    builder.MakeCompound(roots);
    for (Standard_Integer i = 1; i <= reader.NbShapes(); ++i)
        if (!reader.Shape(i).IsNull())
            builder.Add(roots, reader.Shape(i));
    channel.Send(FrameKind::kShapes, ShapeToBytes(roots));
    return roots;
}
} // namespace

TopoDS_Shape ReadFileJob(WorkerChannel& channel, ReadFormat format, const std::string& file)
{
    QuietMessenger quiet;
    std::string failure;
    std::unique_ptr<XSControl_Reader> reader = NewReader(format, failure);
    if (!reader)
    {
        channel.SendFailure(FailureKind::kNoReader, failure);
        channel.Send(FrameKind::kEnd, {});
        return TopoDS_Shape();
    }
    Progress progress;
    TopoDS_Shape roots;
    try
    {
        OCC_CATCH_SIGNALS
        roots = Transfer(channel, *reader, file, progress);
    }
    catch (const Standard_Failure& failure)
    {
        const char* detail = failure.GetMessageString();
        channel.SendFailure(FailureKind::kDamaged, detail ? detail : "");
    }
    catch (const std::bad_alloc&)
    {
        channel.SendFailure(FailureKind::kOutOfMemory, "");
    }
    catch (const std::exception& failure)
    {
        channel.SendFailure(FailureKind::kDamaged, failure.what());
    }
    channel.Send(FrameKind::kEnd, {});
    // The model the reader loaded is let go of while the library takes the roots in; what it
    // held goes back to the system, since this worker may live on idle.
    reader.reset();
    ::malloc_trim(0);
    return roots;
}
} // namespace exchange
