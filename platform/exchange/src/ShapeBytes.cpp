/*
 * Converts shapes to and from OpenCASCADE's binary BRep through two small stream buffers. One
 * reads straight from a string_view and the other appends to a std::string that is then moved out,
 * so neither direction copies the bytes a second time. Reading turns OpenCASCADE exceptions and
 * caught signals into a null shape and a reason.
 */
#include "ShapeBytes.h"

#include <BinTools.hxx>
#include <Standard_ErrorHandler.hxx>
#include <Standard_Failure.hxx>
#include <istream>
#include <ostream>
#include <streambuf>

namespace exchange
{
namespace
{
// Reads straight from the bytes, without the copy an istringstream would make.
class ViewBuffer : public std::streambuf
{
public:
    explicit ViewBuffer(std::string_view bytes)
    {
        // The const_cast only satisfies setg's signature. This buffer has only a get area, so
        // nothing is written through the pointer.
        char* begin = const_cast<char*>(bytes.data());
        setg(begin, begin, begin + bytes.size());
    }

protected:
    pos_type seekoff(off_type offset, std::ios_base::seekdir way, std::ios_base::openmode) override
    {
        // Each seek direction is turned into a target pointer, and the get pointer moves there.
        // With 100 bytes, seekoff(-10, end) goes to position 90, while seekoff(5, end) returns -1
        // and leaves the position as it was.
        char* target = way == std::ios_base::beg   ? eback() + offset
                       : way == std::ios_base::cur ? gptr() + offset
                                                   : egptr() + offset;
        if (target < eback() || target > egptr())
            return pos_type(off_type(-1));
        setg(eback(), target, egptr());
        return pos_type(target - eback());
    }
    pos_type seekpos(pos_type position, std::ios_base::openmode mode) override
    {
        return seekoff(off_type(position), std::ios_base::beg, mode);
    }
};

// Writes straight into a string that is then handed over, without the copy an ostringstream makes.
class StringSink : public std::streambuf
{
public:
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
        // Only position queries are answered, meaning offset 0 from cur or end; they report the
        // bytes written so far. Any real move fails.
        if (offset != 0 || way == std::ios_base::beg)
            return pos_type(off_type(-1));
        return pos_type(static_cast<off_type>(bytes.size()));
    }
};
} // namespace

std::string ShapeToBytes(const TopoDS_Shape& shape)
{
    StringSink sink;
    std::ostream out(&sink);
    // The two false flags leave triangulations and normals out of the bytes.
    BinTools::Write(shape, out, Standard_False, Standard_False, BinTools_FormatVersion_CURRENT,
                    Message_ProgressRange());
    return std::move(sink.bytes);
}

TopoDS_Shape ShapeFromBytes(std::string_view bytes, std::string* failure)
{
    ViewBuffer buffer(bytes);
    std::istream in(&buffer);
    TopoDS_Shape shape;
    try
    {
        // OCC_CATCH_SIGNALS turns signals raised inside the read into Standard_Failure exceptions,
        // which the handler below catches.
        OCC_CATCH_SIGNALS
        BinTools::Read(shape, in);
    }
    catch (const Standard_Failure& error)
    {
        if (failure)
            *failure = error.GetMessageString() && *error.GetMessageString() ? error.GetMessageString()
                                                                             : error.DynamicType()->Name();
        return TopoDS_Shape();
    }
    // A failed stream without an exception means BinTools read past the end of the bytes. The
    // partial shape is dropped.
    if (!in && failure)
        *failure = "the shapes are cut short";
    return in ? shape : TopoDS_Shape();
}
} // namespace exchange
