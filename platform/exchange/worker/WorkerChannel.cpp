#include "WorkerChannel.h"

#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>

namespace exchange
{
void WorkerChannel::SendAll(std::string_view bytes)
{
    while (!bytes.empty())
    {
        const ssize_t sent = ::send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            ::_exit(1);
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
}

void WorkerChannel::Send(FrameKind kind, std::string_view payload)
{
    const std::lock_guard<std::mutex> guard(m_sending);
    SendAll(FrameHeader(kind, payload.size()));
    SendAll(payload);
}

void WorkerChannel::SendProgress(WorkerStage stage, double fraction)
{
    PayloadWriter payload;
    payload.Put(stage).Put(fraction);
    Send(FrameKind::kProgress, payload.Bytes());
}

void WorkerChannel::SendFailure(FailureKind kind, std::string_view detail)
{
    PayloadWriter payload;
    payload.Put(kind).PutBytes(detail);
    Send(FrameKind::kFailure, payload.Bytes());
}

bool WorkerChannel::Receive(Frame& frame)
{
    char buffer[1 << 16];
    while (!m_received.Next(frame))
    {
        const ssize_t got = ::recv(m_fd, buffer, sizeof buffer, 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        m_received.Append(buffer, static_cast<std::size_t>(got));
    }
    return true;
}
} // namespace exchange
