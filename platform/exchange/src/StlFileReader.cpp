#include "StlFileReader.h"

#include <Message_ProgressScope.hxx>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <optional>
#include <sys/stat.h>
#include <vector>

namespace exchange
{
namespace
{
constexpr std::uint64_t kBinaryHeaderSize = 84; // 80 bytes of header and the triangle count
constexpr std::uint64_t kBinaryTriangleSize = 50;
constexpr std::size_t kFormatProbeSize = 134; // a binary file with one triangle
constexpr std::size_t kBufferSize = std::size_t(1) << 18;
constexpr std::uint32_t kTrianglesPerChunk = kBufferSize / kBinaryTriangleSize;

// The file read front to back, with the progress following the bytes read.
class FileInput
{
public:
    FileInput(const std::string& path, const Message_ProgressRange& progress)
        : m_file(std::fopen(path.c_str(), "rb"))
    {
        struct stat info
        {
        };
        if (m_file != nullptr && ::fstat(::fileno(m_file), &info) == 0 && S_ISREG(info.st_mode))
            m_size = static_cast<std::uint64_t>(info.st_size);
        else
            m_failed = true;
        m_scope.emplace(progress, "Reading STL", std::max(1.0, static_cast<double>(m_size)));
    }
    ~FileInput()
    {
        if (m_file != nullptr)
            std::fclose(m_file);
    }
    FileInput(const FileInput&) = delete;
    FileInput& operator=(const FileInput&) = delete;

    std::uint64_t Size() const { return m_size; }
    std::uint64_t Left() const { return m_size - std::min(m_size, m_position); }
    // A read error, or a break asked for through the progress.
    bool Failed() const { return m_failed || !m_scope->More(); }

    // Up to `size` bytes; fewer only at the file's end or on an error (then Failed()).
    std::size_t Read(void* to, std::size_t size)
    {
        if (Failed())
            return 0;
        const std::size_t read = std::fread(to, 1, size, m_file);
        if (read < size && std::ferror(m_file))
            m_failed = true;
        m_position += read;
        m_scope->Next(static_cast<double>(read));
        return read;
    }
    bool ReadAll(void* to, std::size_t size) { return Read(to, size) == size; }

    // Back to the start, for the format probe.
    bool Rewind()
    {
        m_position = 0;
        return std::fseek(m_file, 0, SEEK_SET) == 0;
    }

private:
    std::FILE* m_file;
    std::uint64_t m_size = 0;
    std::uint64_t m_position = 0;
    bool m_failed = false;
    std::optional<Message_ProgressScope> m_scope;
};

std::uint32_t Uint32At(const unsigned char* bytes)
{
    return std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 |
           std::uint32_t(bytes[3]) << 24;
}

float FloatAt(const unsigned char* bytes)
{
    const std::uint32_t bits = Uint32At(bytes);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

bool IsBinary(const unsigned char* head, std::size_t headSize, std::uint64_t fileSize)
{
    // A text file would need a count of at least 0x09000000 here, hence gigabytes, to match.
    if (headSize >= kBinaryHeaderSize &&
        fileSize == kBinaryHeaderSize + kBinaryTriangleSize * Uint32At(head + 80))
        return true;
    return std::any_of(head, head + headSize, [](unsigned char byte) { return byte > '~'; });
}

bool ReadBinaryParts(FileInput& in, StlSink& sink)
{
    std::vector<unsigned char> chunk;
    do
    {
        unsigned char header[kBinaryHeaderSize];
        if (!in.ReadAll(header, sizeof header))
            return false;
        const std::uint32_t count = Uint32At(header + 80);
        if (count * kBinaryTriangleSize > in.Left())
            return false;
        sink.StartSolid(count);
        for (std::uint32_t done = 0; done < count;)
        {
            const std::uint32_t triangles = std::min(count - done, kTrianglesPerChunk);
            chunk.resize(triangles * kBinaryTriangleSize);
            if (!in.ReadAll(chunk.data(), chunk.size()))
                return false;
            for (std::uint32_t t = 0; t < triangles; ++t)
            {
                const unsigned char* corner = chunk.data() + t * kBinaryTriangleSize + 12; // past the normal
                StlCorner corners[3];
                for (StlCorner& c : corners)
                {
                    c = StlCorner{FloatAt(corner), FloatAt(corner + 4), FloatAt(corner + 8)};
                    corner += 12;
                }
                sink.AddTriangle(corners);
            }
            done += triangles;
        }
        sink.EndSolid();
    } while (in.Left() >= kBinaryHeaderSize);
    return !in.Failed();
}

// The lines of a text file, each without its line end and NUL-terminated, valid until the next.
class LineReader
{
public:
    explicit LineReader(FileInput& in) : m_in(in), m_buffer(kBufferSize + 1) {}

    // Nullptr at the file's end.
    char* Next()
    {
        std::size_t searched = m_begin;
        for (;;)
        {
            char* const data = m_buffer.data();
            if (void* found = std::memchr(data + searched, '\n', m_end - searched))
            {
                char* const line = data + m_begin;
                char* const lineEnd = static_cast<char*>(found);
                *lineEnd = '\0';
                m_begin = static_cast<std::size_t>(lineEnd + 1 - data);
                return line;
            }
            searched = m_end;
            if (m_atEnd)
            {
                if (m_begin == m_end)
                    return nullptr;
                // The last line has no line end: the byte kept free after the buffer ends it.
                char* const line = data + m_begin;
                data[m_end] = '\0';
                m_begin = m_end;
                return line;
            }
            if (m_begin > 0)
            {
                std::memmove(data, data + m_begin, m_end - m_begin);
                searched -= m_begin;
                m_end -= m_begin;
                m_begin = 0;
            }
            if (m_end == m_buffer.size() - 1) // a line longer than the buffer
                m_buffer.resize(2 * m_end + 1);
            const std::size_t read = m_in.Read(m_buffer.data() + m_end, m_buffer.size() - 1 - m_end);
            m_atEnd = read == 0;
            m_end += read;
        }
    }

    // The next line that holds more than white space; nullptr at the file's end.
    char* NextWithText()
    {
        while (char* line = Next())
            if (line[std::strspn(line, " \t\r\v\f")] != '\0')
                return line;
        return nullptr;
    }

private:
    FileInput& m_in;
    std::vector<char> m_buffer; // one byte more than is filled, for the NUL of a last line
    std::size_t m_begin = 0;    // the bytes read and not yet handed out
    std::size_t m_end = 0;
    bool m_atEnd = false;
};

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Whether the line's first word begins with `keyword` (lower case), in any letter case.
bool StartsWith(const char* line, const char* keyword)
{
    while (IsSpace(*line))
        ++line;
    for (; *keyword != '\0'; ++line, ++keyword)
        if ((IsLetter(*line) ? (*line | 0x20) : *line) != *keyword)
            return false;
    return true;
}

// Numbers as C reads them, whatever locale the host has set.
locale_t ClassicLocale()
{
    static const locale_t classic = ::newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
    return classic;
}

// A vertex line: words (normally "vertex"), then three numbers; anything after them is ignored.
bool ReadVertex(const char* line, StlCorner& corner)
{
    while (IsSpace(*line) || IsLetter(*line))
        ++line;
    const locale_t classic = ClassicLocale();
    double xyz[3];
    for (double& value : xyz)
    {
        char* end = nullptr;
        value =
            classic != static_cast<locale_t>(0) ? ::strtod_l(line, &end, classic) : std::strtod(line, &end);
        if (end == line)
            return false;
        line = end;
    }
    corner = StlCorner{static_cast<float>(xyz[0]), static_cast<float>(xyz[1]), static_cast<float>(xyz[2])};
    return true;
}

// The facets of one solid, its header line read, up to and with its "endsolid" line.
bool ReadAsciiFacets(LineReader& lines, StlSink& sink)
{
    for (;;)
    {
        const char* line = lines.NextWithText();
        if (line == nullptr)
            return false;
        if (StartsWith(line, "endsolid"))
            return true;
        if (!StartsWith(line, "facet"))
            return false;
        line = lines.NextWithText();
        if (line == nullptr || !StartsWith(line, "outer"))
            return false;
        StlCorner corners[3];
        for (StlCorner& corner : corners)
        {
            line = lines.NextWithText();
            if (line == nullptr || !ReadVertex(line, corner))
                return false;
        }
        line = lines.NextWithText();
        if (line == nullptr || !StartsWith(line, "endloop"))
            return false;
        line = lines.NextWithText();
        if (line == nullptr || !StartsWith(line, "endfacet"))
            return false;
        sink.AddTriangle(corners);
    }
}

bool ReadAsciiSolids(FileInput& in, StlSink& sink)
{
    LineReader lines(in);
    if (lines.NextWithText() == nullptr)
        return false;
    do
    {
        sink.StartSolid(0);
        if (!ReadAsciiFacets(lines, sink))
            return false;
        sink.EndSolid();
    } while (lines.NextWithText() != nullptr); // the next solid's header
    return !in.Failed();
}
} // namespace

bool ReadStlFile(const std::string& file, StlSink& sink, const Message_ProgressRange& progress)
{
    FileInput in(file, progress);
    if (in.Failed())
        return false;
    unsigned char head[kFormatProbeSize];
    const std::size_t headSize = in.Read(head, sizeof head);
    if (in.Failed() || !in.Rewind())
        return false;
    return IsBinary(head, headSize, in.Size()) ? ReadBinaryParts(in, sink) : ReadAsciiSolids(in, sink);
}
} // namespace exchange
