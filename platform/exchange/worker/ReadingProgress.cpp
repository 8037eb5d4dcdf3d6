/*
 * Brackets a file's parse with progress frames: reading at 0 when built and at 1 when destroyed,
 * so the end goes out whichever way the scope is left.
 */
#include "ReadingProgress.h"

#include "ReadingWatch.h"
#include "WorkerFrames.h"

namespace exchange
{
ReadingProgress::ReadingProgress(WorkerChannel& channel, std::uint64_t fileSize) : m_channel(channel)
{
    m_channel.SendProgress(WorkerStage::kReading, 0.0);
    // The file's size and the BytesReadBy(0) count go out only when that count exists and the size
    // is nonzero.
    if (const std::optional<std::uint64_t> readBefore = BytesReadBy(0); readBefore && fileSize > 0)
    {
        PayloadWriter payload;
        payload.Put(fileSize).Put(*readBefore);
        m_channel.Send(FrameKind::kReadingFile, payload.Bytes());
    }
}

ReadingProgress::~ReadingProgress()
{
    m_channel.SendProgress(WorkerStage::kReading, 1.0);
}
} // namespace exchange
