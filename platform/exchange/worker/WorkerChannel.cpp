/*
 * Moves frames over the worker's socket in both directions. Send takes one mutex and hands header
 * and payload to SendAll; SendProgress and SendFailure build their payload and go through Send.
 * Receive reads the socket in chunks of up to 64 KiB into the FrameSplitter until it holds a whole
 * frame. Bytes past that frame stay buffered for the next Receive or ReceiveWithin.
 */
#include "WorkerChannel.h"

#include <algorithm>
#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

namespace exchange
{
void WorkerChannel::SendAll(std::string_view header, std::string_view payload)
{
    // Header and payload in one call: the library wakes once for each frame, not twice.
    iovec parts[2] = {{const_cast<char*>(header.data()), header.size()},
                      {const_cast<char*>(payload.data()), payload.size()}};
    msghdr message{};
    message.msg_iov = parts;
    message.msg_iovlen = 2;
    // sendmsg may take less than asked. Each pass moves both parts forward by what went out. For
    // example, 10 bytes sent of a 6-byte header and a 20-byte payload empties the header and
    // leaves 16 payload bytes.
    while (parts[0].iov_len + parts[1].iov_len > 0)
    {
        // MSG_NOSIGNAL makes a closed peer come back as an error here instead of a SIGPIPE.
        const ssize_t sent = ::sendmsg(m_fd, &message, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        // Any failure other than an interrupt, or a zero return, ends the process with status 1
        // and runs no destructors.
        if (sent <= 0)
            ::_exit(1);
        std::size_t done = static_cast<std::size_t>(sent);
        for (iovec& part : parts)
        {
            const std::size_t taken = std::min(done, part.iov_len);
            part.iov_base = static_cast<char*>(part.iov_base) + taken;
            part.iov_len -= taken;
            done -= taken;
        }
    }
}

void WorkerChannel::Send(FrameKind kind, std::string_view payload)
{
    // Without the lock, frames sent from two threads could interleave their bytes.
    const std::lock_guard<std::mutex> guard(m_sending);
    SendAll(FrameHeader(kind, payload.size()), payload);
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

bool WorkerChannel::ReceiveWithin(Frame& frame, int seconds)
{
    // A frame already buffered by an earlier recv would never wake poll, so it is taken first.
    if (m_received.Next(frame))
        return true;
    pollfd wait{m_fd, POLLIN, 0};
    int ready = 0;
    while ((ready = ::poll(&wait, 1, seconds * 1000)) < 0 && errno == EINTR)
    {
    }
    // Once a frame begins, the rest of it follows at once.
    return ready > 0 && Receive(frame);
}
} // namespace exchange
