#pragma once
// The worker's end of its socket to the library: standard input, which the library connected to
// its socket pair. Frames may be sent from any thread.
#include <mutex>
#include <string_view>

#include "WorkerFrames.h"

namespace exchange
{
class WorkerChannel
{
public:
    explicit WorkerChannel(int fd) : m_fd(fd) {}

    // Sends one frame whole. When the library is gone there is nobody left to work for: the
    // process ends.
    void Send(FrameKind kind, std::string_view payload);
    void SendProgress(WorkerStage stage, double fraction);
    void SendFailure(FailureKind kind, std::string_view detail);
    // Waits for the next frame from the library; false when the socket closed first.
    bool Receive(Frame& frame);
    // The same, waiting no longer than `seconds` for the frame to begin; false when it did not.
    bool ReceiveWithin(Frame& frame, int seconds);

private:
    void SendAll(std::string_view header, std::string_view payload);

    int m_fd;
    std::mutex m_sending;
    FrameSplitter m_received;
};
} // namespace exchange
