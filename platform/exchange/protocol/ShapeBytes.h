#pragma once
// Shapes as OpenCASCADE's binary BRep, the form in which they cross between the library and its
// worker process: exact doubles, shared sub-shapes kept shared, sub-shapes in their order.
//
// A model that crosses in several pieces (the roots of a read, sent in batches and parts as they
// are transferred) is one stream: what an earlier piece wrote (a solid placed again, a face or
// curve two roots share) a later piece only refers to, so the receiving side rebuilds the very
// sharing the sender has. Both processes then number a model's faces alike, which is what ties
// the triangulations the worker makes to the faces they were made for.
#include <BinTools_ShapeReader.hxx>
#include <BinTools_ShapeWriter.hxx>
#include <TopoDS_Shape.hxx>
#include <cstdint>
#include <string>
#include <string_view>

namespace exchange
{
// Writes the pieces of one stream, each as the bytes of one frame.
class ShapeStreamWriter
{
public:
    ShapeStreamWriter();
    // The bytes of `shape` (without triangulations: geometry and topology only), referring to what
    // earlier pieces of this stream wrote.
    std::string Next(const TopoDS_Shape& shape);

private:
    BinTools_ShapeWriter m_writer;
    std::uint64_t m_written = 0;
};

// Reads the pieces of one stream, in the order they were written.
class ShapeStreamReader
{
public:
    ShapeStreamReader();
    // The shape of the next piece; a null shape when the bytes do not hold one (geometry that
    // OpenCASCADE refuses to build, such as coordinates beyond any model, included), with the
    // reason in `failure` when given. After a failure the stream is broken: later pieces may refer
    // to what could not be read, and give null shapes too. Throws only std::bad_alloc.
    TopoDS_Shape Next(std::string_view bytes, std::string* failure = nullptr);

private:
    BinTools_ShapeReader m_reader;
    std::uint64_t m_read = 0;
    bool m_broken = false;
};

// A shape that crosses alone: a stream of one piece.
std::string ShapeToBytes(const TopoDS_Shape& shape);
TopoDS_Shape ShapeFromBytes(std::string_view bytes, std::string* failure = nullptr);
} // namespace exchange
