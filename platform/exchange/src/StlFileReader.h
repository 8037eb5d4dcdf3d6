#pragma once
// Parsing of STL files, ASCII and binary, into triangles handed over solid by solid.
#include <Message_ProgressRange.hxx>
#include <cstdint>
#include <string>

namespace exchange
{
// A triangle corner as the file gives it, in single precision: binary STL stores floats, and the
// numbers of ASCII STL are read as doubles and then rounded.
struct StlCorner
{
    float x, y, z;
};

// Receives what an STL file holds.
class StlSink
{
public:
    virtual ~StlSink() = default;
    // A solid begins; `triangles` is the count a binary part states (already checked against the
    // file's size), 0 for ASCII.
    virtual void StartSolid(std::uint32_t triangles) = 0;
    virtual void AddTriangle(const StlCorner (&corners)[3]) = 0;
    virtual void EndSolid() = 0;
};

// Reads an STL file into `sink`. Binary or ASCII is told apart by the first 134 bytes (binary when
// one of them is not 7-bit text) or, first, by a size that is exactly what a binary file with the
// count at bytes 80 to 83 has. Binary: one solid per part, parts following one another until
// fewer than 84 bytes are left. ASCII: one solid per "solid ... endsolid" block; each block's
// first line is its header whatever it says; a facet is a "facet" line, an "outer" line, three
// vertex lines (words, then three numbers), an "endloop" and an "endfacet" line; keywords in any
// letter case and indentation; blank lines and a missing last line end are allowed. False when
// the file cannot be read, is cut off (a triangle count beyond the file's end, a block without
// "endsolid") or breaks that form; the sink may then hold part of the file. Besides what the sink
// keeps, memory is a buffer of 256 kB (longer for a longer line). The progress advances with the
// bytes read; a break from it stops the reading (false).
bool ReadStlFile(const std::string& file, StlSink& sink, const Message_ProgressRange& progress);
} // namespace exchange
