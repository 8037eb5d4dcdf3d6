#pragma once
// What the exchange library and its worker process say to each other over their socket: frames of
// a kind, a length and a payload. Both ends are built from the same sources, so numbers travel in
// the machine's own byte order.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

namespace exchange
{
enum class FrameKind : std::uint8_t
{
    kProgress = 1,       // worker: stage (WorkerStage) and the part of it done (double, 0 to 1)
    kFailure = 2,        // worker: why the job failed (FailureKind) and OpenCASCADE's detail text
    kShapes = 3,         // worker: transferred roots as one compound in binary BRep; a read sends
                         // its roots in one or more batches, in order
    kMeshJob = 4,        // library: the shapes to mesh (MeshJob.h)
    kTriangulations = 5, // worker: the faces' triangulations (TriangulationBytes.h)
    kEnd = 6,            // worker: the job ran to its end; nothing follows until the next job
    kLoadFaults = 7,     // worker: what the reader's check found wrong with the file (UTF-8 text)
    kReadJob = 8,        // library: the file to read: its format (ReadFormat) and its path (UTF-8)
    kMeshReadJob = 9,    // library, after a read: mesh the roots read, each at its own extent
    kReadingFile = 10,   // worker: its reader starts on the file: the file's size and the bytes the
                         // process had read before (both std::uint64_t), see ReadingWatch.h
    kRootPart = 11,      // worker: some of the children of a root that is a compound, in order: the
                         // last part (std::uint8_t, 1 on the last) and a compound in binary BRep
};

enum class ReadFormat : std::uint8_t
{
    kIges = 1,
    kStep = 2,
};

enum class WorkerStage : std::uint8_t
{
    kReading = 1,
    kTransferring = 2,
    kMeshing = 3,
};

enum class FailureKind : std::uint8_t
{
    kNotValid = 1,    // the reader did not recognise the file
    kDamaged = 2,     // OpenCASCADE raised an exception; the detail says which
    kOutOfMemory = 3, // an allocation failed: the worker ran out of its memory limit
    kNoReader = 4,    // the reader of the file's format could not be loaded; the detail says why
    kCrashed = 5,     // a signal in the job (a segmentation fault, say), turned into an exception
};

// The worker's exit status when it ran out of its memory limit where no frame could say so (an
// exception that nothing caught on one of the mesher's threads).
constexpr int kOutOfMemoryExitStatus = 3;

struct Frame
{
    FrameKind kind{};
    std::string payload;
};

// Length of the header in front of every payload: the kind and the payload's size.
constexpr std::size_t kFrameHeaderSize = 1 + sizeof(std::uint64_t);

// The header of a frame whose payload has `size` bytes.
std::string FrameHeader(FrameKind kind, std::uint64_t size);

// Splits bytes as they arrive into whole frames.
class FrameSplitter
{
public:
    void Append(const char* data, std::size_t size);
    // Takes the next whole frame out of what has arrived; false when none is complete yet.
    bool Next(Frame& frame);

private:
    std::string m_buffer;
    std::size_t m_used = 0;
};

// Plain values appended to or read from a payload.
class PayloadWriter
{
public:
    template <typename T> PayloadWriter& Put(const T& value)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        m_bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
        return *this;
    }
    PayloadWriter& PutBytes(std::string_view bytes)
    {
        m_bytes.append(bytes);
        return *this;
    }
    std::string& Bytes() { return m_bytes; }

private:
    std::string m_bytes;
};

class PayloadReader
{
public:
    explicit PayloadReader(std::string_view bytes) : m_bytes(bytes) {}
    // False, and `value` untouched, when the payload has too few bytes left.
    template <typename T> bool Get(T& value)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        if (m_bytes.size() - m_at < sizeof value)
            return false;
        std::memcpy(&value, m_bytes.data() + m_at, sizeof value);
        m_at += sizeof value;
        return true;
    }
    // Whatever is left.
    std::string_view Rest() const { return m_bytes.substr(m_at); }
    std::size_t Left() const { return m_bytes.size() - m_at; }
    const char* Here() const { return m_bytes.data() + m_at; }
    void Skip(std::size_t size) { m_at += size; }

private:
    std::string_view m_bytes;
    std::size_t m_at = 0;
};
} // namespace exchange
