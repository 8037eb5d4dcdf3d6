/*
 * Runs OpenCASCADE's binary shape writer and reader over per-piece strings. The writer and reader
 * objects persist across the pieces of one stream, and the stream buffers report positions counted
 * from the start of the whole stream. A reader stops reading pieces after its first failure.
 */
#include "ShapeBytes.h"

#include <istream>
#include <new>
#include <ostream>
#include <streambuf>

#include "OccGuard.h"

namespace exchange
{
namespace
{
// Reads straight from the bytes of one piece, without the copy an istringstream would make.
// Positions count from the start of the stream the piece belongs to: references to earlier pieces
// are positions in that stream.
class ViewBuffer : public std::streambuf
{
public:
    ViewBuffer(std::string_view bytes, std::uint64_t start) : m_start(static_cast<off_type>(start))
    {
        // setg takes non-const pointers; this buffer only serves input.
        char* begin = const_cast<char*>(bytes.data());
        setg(begin, begin, begin + bytes.size());
    }

protected:
    pos_type seekoff(off_type offset, std::ios_base::seekdir way, std::ios_base::openmode) override
    {
        // An absolute position is shifted into this piece: with a start of 500 and 200 bytes, 550
        // lands 50 bytes in, while 450 or 701 fails.
        char* target = way == std::ios_base::beg   ? eback() + (offset - m_start)
                       : way == std::ios_base::cur ? gptr() + offset
                                                   : egptr() + offset;
        if (target < eback() || target > egptr())
            return pos_type(off_type(-1));
        setg(eback(), target, egptr());
        return pos_type(m_start + (target - eback()));
    }
    pos_type seekpos(pos_type position, std::ios_base::openmode mode) override
    {
        return seekoff(off_type(position), std::ios_base::beg, mode);
    }

private:
    off_type m_start;
};

// Writes straight into a string that is then handed over, without the copy an ostringstream makes;
// its position, like ViewBuffer's, counts from the start of the stream.
class StringSink : public std::streambuf
{
public:
    explicit StringSink(std::uint64_t start) : m_start(static_cast<off_type>(start)) {}
    std::string bytes;

protected:
    int_type overflow(int_type ch) override
    {
        if (!traits_type::eq_int_type(ch, traits_type::eof()))
            bytes.push_back(traits_type::to_char_type(ch));
        return traits_type::not_eof(ch);
    }
    std::streamsize xsputn(const char* data, std::streamsize count) override
    {
        bytes.append(data, static_cast<std::size_t>(count));
        return count;
    }
    pos_type seekoff(off_type offset, std::ios_base::seekdir way, std::ios_base::openmode) override
    {
        // Only a position query, offset 0 from the current place or the end, is answered. It gives
        // the start plus the bytes written so far, matching what a reader of this piece sees.
        if (offset != 0 || way == std::ios_base::beg)
            return pos_type(off_type(-1));
        return pos_type(m_start + static_cast<off_type>(bytes.size()));
    }

private:
    off_type m_start;
};
} // namespace

ShapeStreamWriter::ShapeStreamWriter()
{
    m_writer.SetWithTriangles(Standard_False);
    m_writer.SetWithNormals(Standard_False);
}

std::string ShapeStreamWriter::Next(const TopoDS_Shape& shape)
{
    StringSink sink(m_written);
    std::ostream out(&sink);
    m_writer.Write(shape, out);
    // The running total becomes the next piece's start, the same value the reader's m_read holds
    // when it reaches that piece.
    m_written += sink.bytes.size();
    return std::move(sink.bytes);
}

ShapeStreamReader::ShapeStreamReader()
{
    m_reader.SetWithTriangles(Standard_False);
    m_reader.SetWithNormals(Standard_False);
}

TopoDS_Shape ShapeStreamReader::Next(std::string_view bytes, std::string* failure)
{
    const std::uint64_t start = m_read;
    // The position advances even when the piece is skipped, so that later offsets stay aligned
    // with how they were written.
    m_read += bytes.size();
    if (m_broken)
    {
        if (failure)
            *failure = "an earlier piece of the shapes could not be read";
        return TopoDS_Shape();
    }
    ViewBuffer buffer(bytes, start);
    std::istream in(&buffer);
    TopoDS_Shape shape;
    const occt::GuardedCall read = occt::Guarded([&] { m_reader.Read(in, shape); });
    if (read.end == occt::GuardedCall::End::kOutOfMemory)
        throw std::bad_alloc();
    if (!read.Done())
    {
        m_broken = true;
        if (failure)
            *failure = read.reason;
        return TopoDS_Shape();
    }
    // A read that raised nothing can still leave the stream failed or the shape null when the
    // bytes end early.
    if (!in || shape.IsNull())
    {
        m_broken = true;
        if (failure)
            *failure = "the shapes are cut short";
        return TopoDS_Shape();
    }
    return shape;
}

std::string ShapeToBytes(const TopoDS_Shape& shape)
{
    return ShapeStreamWriter().Next(shape);
}

TopoDS_Shape ShapeFromBytes(std::string_view bytes, std::string* failure)
{
    return ShapeStreamReader().Next(bytes, failure);
}
} // namespace exchange
