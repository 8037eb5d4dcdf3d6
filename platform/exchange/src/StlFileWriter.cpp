/*
 * Writes the triangulations already stored on a shape's faces to an STL file, binary or ASCII.
 * Triangles are first counted, to check the binary limit and fill the binary header. They are then
 * visited face by face with the face location applied, the orientation honoured and a normal
 * computed, and each is formatted straight into a buffered file. Output goes through raw POSIX
 * writes in pieces of up to about a megabyte. A write or close error is remembered and surfaces
 * only as WriteStlFile returning false.
 */
#include "StlFileWriter.h"

#include <BRep_Tool.hxx>
#include <Poly_Triangulation.hxx>
#include <Standard_OutOfRange.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <gp.hxx>
#include <gp_Vec.hxx>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <locale.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace exchange
{
namespace
{
constexpr std::size_t kFlushSize = std::size_t(1) << 20;
constexpr std::size_t kBinaryHeaderSize = 80;
constexpr std::size_t kBinaryTriangleSize = 50;
constexpr char kBinaryHeader[] = "Binary STL written by the Tarvex exchange library";
static_assert(sizeof kBinaryHeader <= kBinaryHeaderSize);

// The output file, written through a buffer in large pieces; any failure is remembered and
// reported by Close.
class BufferedFile
{
public:
    explicit BufferedFile(const std::string& path)
        : m_fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666))
    {
        // Reserved once; Extend flushes before the buffer would pass kFlushSize, so the small
        // appends made here do not reallocate it.
        m_buffer.reserve(kFlushSize + 1024);
    }
    ~BufferedFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    BufferedFile(const BufferedFile&) = delete;
    BufferedFile& operator=(const BufferedFile&) = delete;

    bool IsOpen() const { return m_fd >= 0; }

    // `size` bytes at the end of the buffer, for the caller to fill.
    char* Extend(std::size_t size)
    {
        // Flushing before resizing keeps the returned pointer valid while the caller fills it. A
        // 50-byte triangle with 1,048,560 bytes already buffered first writes those bytes, then
        // lands at offset 0.
        if (m_buffer.size() + size > kFlushSize)
            Flush();
        const std::size_t at = m_buffer.size();
        m_buffer.resize(at + size);
        return m_buffer.data() + at;
    }

    void Append(const char* bytes, std::size_t size) { std::memcpy(Extend(size), bytes, size); }

    // True when every byte reached the file and it closed without an error.
    bool Close()
    {
        Flush();
        // m_fd becomes -1 before the close, so the destructor does not close the descriptor a
        // second time.
        const int fd = std::exchange(m_fd, -1);
        if (::close(fd) != 0)
            m_failed = true;
        return !m_failed;
    }

private:
    void Flush()
    {
        const char* from = m_buffer.data();
        std::size_t left = m_buffer.size();
        while (left > 0 && !m_failed)
        {
            const ssize_t written = ::write(m_fd, from, left);
            // A write interrupted by a signal is retried. A short write advances the pointer and
            // loops for the rest.
            if (written < 0 && errno == EINTR)
                continue;
            // A zero or negative result marks failure and ends the loop. Later flushes then only
            // discard their bytes, and Close returns false.
            if (written <= 0)
                m_failed = true;
            else
                from += written, left -= static_cast<std::size_t>(written);
        }
        m_buffer.clear();
    }

    int m_fd;
    std::vector<char> m_buffer;
    bool m_failed = false;
};

// Numbers written with a decimal point whatever locale the host has set, for this thread only.
class ClassicNumbers
{
public:
    // If newlocale fails, the thread keeps its current locale and numbers are printed as that
    // locale prints them.
    ClassicNumbers() : m_classic(::newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0)))
    {
        if (m_classic != static_cast<locale_t>(0))
            m_previous = ::uselocale(m_classic);
    }
    ~ClassicNumbers()
    {
        if (m_classic != static_cast<locale_t>(0))
        {
            ::uselocale(m_previous);
            ::freelocale(m_classic);
        }
    }
    ClassicNumbers(const ClassicNumbers&) = delete;
    ClassicNumbers& operator=(const ClassicNumbers&) = delete;

private:
    locale_t m_classic;
    locale_t m_previous = static_cast<locale_t>(0);
};

std::uint64_t TriangleCount(const TopoDS_Shape& shape)
{
    std::uint64_t count = 0;
    for (TopExp_Explorer it(shape, TopAbs_FACE); it.More(); it.Next())
    {
        TopLoc_Location location;
        const Handle(Poly_Triangulation)& mesh =
            BRep_Tool::Triangulation(TopoDS::Face(it.Current()), location);
        // Faces without a stored triangulation add nothing. This mirrors ForEachTriangle exactly,
        // so the count in the binary header equals the records written.
        if (!mesh.IsNull())
            count += static_cast<std::uint64_t>(mesh->NbTriangles());
    }
    return count;
}

// Calls `write(p1, p2, p3, normal)` for every triangle, in file order.
template <typename Write> void ForEachTriangle(const TopoDS_Shape& shape, Write write)
{
    std::vector<gp_Pnt> nodes;
    for (TopExp_Explorer it(shape, TopAbs_FACE); it.More(); it.Next())
    {
        TopLoc_Location location;
        const Handle(Poly_Triangulation)& mesh =
            BRep_Tool::Triangulation(TopoDS::Face(it.Current()), location);
        if (mesh.IsNull())
            continue;
        // The location moves the mesh nodes into the shape's frame. Nodes are transformed once per
        // face into a reused vector, not once per triangle corner.
        const gp_Trsf placement = location.Transformation();
        const Standard_Integer nodeCount = mesh->NbNodes();
        nodes.resize(static_cast<std::size_t>(nodeCount));
        for (Standard_Integer n = 1; n <= nodeCount; ++n)
            nodes[static_cast<std::size_t>(n - 1)] = mesh->Node(n).Transformed(placement);
        const bool reversed = it.Current().Orientation() == TopAbs_REVERSED;
        for (Standard_Integer t = 1; t <= mesh->NbTriangles(); ++t)
        {
            Standard_Integer corner[3];
            mesh->Triangle(t).Get(corner[0], corner[1], corner[2]);
            // For a reversed face, swapping two corners flips the winding, so the order of the
            // corners and the normal follow the face's orientation in the shape.
            if (reversed)
                std::swap(corner[1], corner[2]);
            // Indices are checked before the vector is indexed. A bad index throws instead of
            // reading outside the face's nodes.
            for (const Standard_Integer index : corner)
                if (index < 1 || index > nodeCount)
                    throw Standard_OutOfRange("a face's triangulation names a node it does not have");
            const gp_Pnt& p1 = nodes[static_cast<std::size_t>(corner[0] - 1)];
            const gp_Pnt& p2 = nodes[static_cast<std::size_t>(corner[1] - 1)];
            const gp_Pnt& p3 = nodes[static_cast<std::size_t>(corner[2] - 1)];
            // The normal is the cross product of the two edges leaving p1. A degenerate triangle,
            // whose cross product is no larger than gp::Resolution, gets a zero normal rather than
            // a division by almost nothing.
            gp_Vec normal = gp_Vec(p1, p2).Crossed(gp_Vec(p1, p3));
            if (normal.SquareMagnitude() > gp::Resolution())
                normal.Normalize();
            else
                normal.SetCoord(0.0, 0.0, 0.0);
            write(p1, p2, p3, normal);
        }
    }
}

char* PutUint32(char* to, std::uint32_t value)
{
    // Little-endian whatever the host uses, as binary STL stores it: 0x01020304 is written as the
    // bytes 04 03 02 01.
    for (int i = 0; i < 4; ++i)
        *to++ = static_cast<char>((value >> (8 * i)) & 0xffu);
    return to;
}

char* PutFloat(char* to, double value)
{
    // Narrowed to single precision because binary STL holds 32-bit floats.
    const float single = static_cast<float>(value);
    std::uint32_t bits = 0;
    std::memcpy(&bits, &single, sizeof bits);
    return PutUint32(to, bits);
}

char* PutXyz(char* to, const gp_XYZ& xyz)
{
    to = PutFloat(to, xyz.X());
    to = PutFloat(to, xyz.Y());
    return PutFloat(to, xyz.Z());
}

void WriteBinary(BufferedFile& out, const TopoDS_Shape& shape, std::uint32_t count)
{
    // The 80 header bytes are zeroed, then the text is copied in with its terminating NUL. The
    // triangle count fills the 4 bytes at offset 80.
    char* header = out.Extend(kBinaryHeaderSize + 4);
    std::memset(header, 0, kBinaryHeaderSize);
    std::memcpy(header, kBinaryHeader, sizeof kBinaryHeader);
    PutUint32(header + kBinaryHeaderSize, count);
    ForEachTriangle(shape,
                    [&out](const gp_Pnt& p1, const gp_Pnt& p2, const gp_Pnt& p3, const gp_Vec& normal)
                    {
                        // Each 50-byte record is the normal and the three corners at 12 bytes
                        // each, then two attribute bytes.
                        char* to = out.Extend(kBinaryTriangleSize);
                        to = PutXyz(to, normal.XYZ());
                        to = PutXyz(to, p1.XYZ());
                        to = PutXyz(to, p2.XYZ());
                        to = PutXyz(to, p3.XYZ());
                        to[0] = to[1] = 0; // no attributes
                    });
}

void WriteAscii(BufferedFile& out, const TopoDS_Shape& shape)
{
    // Held for the whole write, so %e prints a decimal point rather than the host's separator.
    const ClassicNumbers classic;
    // Other programs want the space after "solid" even without a name.
    static constexpr char kStart[] = "solid \n";
    static constexpr char kEnd[] = "endsolid\n";
    out.Append(kStart, sizeof kStart - 1);
    ForEachTriangle(shape,
                    [&out](const gp_Pnt& p1, const gp_Pnt& p2, const gp_Pnt& p3, const gp_Vec& normal)
                    {
                        char text[512];
                        // The space flag keeps a place for the sign, so positive and negative
                        // columns line up. One facet of twelve numbers fits easily in the 512-byte
                        // buffer.
                        const int size =
                            std::snprintf(text, sizeof text,
                                          " facet normal % 12e % 12e % 12e\n"
                                          "   outer loop\n"
                                          "     vertex % 12e % 12e % 12e\n"
                                          "     vertex % 12e % 12e % 12e\n"
                                          "     vertex % 12e % 12e % 12e\n"
                                          "   endloop\n"
                                          " endfacet\n",
                                          normal.X(), normal.Y(), normal.Z(), p1.X(), p1.Y(), p1.Z(), p2.X(),
                                          p2.Y(), p2.Z(), p3.X(), p3.Y(), p3.Z());
                        if (size > 0)
                            out.Append(text, std::min(static_cast<std::size_t>(size), sizeof text - 1));
                    });
    out.Append(kEnd, sizeof kEnd - 1);
}
} // namespace

bool WriteStlFile(const std::string& file, const TopoDS_Shape& shape, bool binary)
{
    const std::uint64_t count = TriangleCount(shape);
    // Checked before the file is created, so a shape with too many triangles throws and leaves no
    // file behind instead of writing a count that does not fit.
    if (binary && count > std::numeric_limits<std::uint32_t>::max())
        throw Standard_OutOfRange("more triangles than one binary STL file can hold");
    BufferedFile out(file);
    // A file that cannot be created gives false, just like a failed write.
    if (!out.IsOpen())
        return false;
    if (binary)
        WriteBinary(out, shape, static_cast<std::uint32_t>(count));
    else
        WriteAscii(out, shape);
    return out.Close();
}
} // namespace exchange
