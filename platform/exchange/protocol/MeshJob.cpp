/*
 * Packs mesh parts into a kMeshJob payload and unpacks them: a count, one flag byte per part, then
 * one compound holding every part's shape followed by each non-null extent. The reader splits the
 * compound's children by position, so their order is the whole format.
 */
#include "MeshJob.h"

#include <BRep_Builder.hxx>
#include <TopoDS_Iterator.hxx>
#include <cstdint>

#include "ShapeBytes.h"
#include "WorkerFrames.h"

namespace exchange
{
TopoDS_Compound PartsCompound(const std::vector<MeshPart>& parts)
{
    BRep_Builder builder;
    TopoDS_Compound all;
    builder.MakeCompound(all);
    for (const MeshPart& part : parts)
        builder.Add(all, part.shape);
    return all;
}

// The payload: the number of parts, for each whether it has an extent of its own, and one compound
// of the parts' shapes followed by those extents (shapes they share cross once).
std::string MeshJobToBytes(const std::vector<MeshPart>& parts)
{
    PayloadWriter out;
    out.Put(static_cast<std::uint64_t>(parts.size()));
    TopoDS_Compound all = PartsCompound(parts);
    BRep_Builder builder;
    for (const MeshPart& part : parts)
    {
        // The reader gathers the indices flagged 1 so that it knows which part each trailing
        // extent belongs to.
        out.Put(static_cast<std::uint8_t>(part.extent.IsNull() ? 0 : 1));
        if (!part.extent.IsNull())
            builder.Add(all, part.extent);
    }
    out.PutBytes(ShapeToBytes(all));
    return std::move(out.Bytes());
}

bool MeshJobFromBytes(std::string_view bytes, std::vector<MeshPart>& parts)
{
    PayloadReader in(bytes);
    std::uint64_t count = 0;
    // Each part needs at least its flag byte, so a count larger than the bytes left is refused
    // before that many parts are allocated.
    if (!in.Get(count) || count > in.Left())
        return false;
    parts.assign(static_cast<std::size_t>(count), MeshPart());
    std::vector<std::size_t> withExtent;
    for (std::size_t i = 0; i < parts.size(); ++i)
    {
        std::uint8_t hasExtent = 0;
        in.Get(hasExtent);
        if (hasExtent)
            withExtent.push_back(i);
    }
    const TopoDS_Shape all = ShapeFromBytes(in.Rest());
    if (all.IsNull())
        return false;
    std::size_t i = 0;
    // For example, with 3 parts and extents flagged on parts 0 and 2, children 0 to 2 are the
    // shapes, child 3 is part 0's extent and child 4 is part 2's.
    for (TopoDS_Iterator it(all); it.More(); it.Next(), ++i)
    {
        if (i < parts.size())
            parts[i].shape = it.Value();
        else if (i - parts.size() < withExtent.size())
            parts[withExtent[i - parts.size()]].extent = it.Value();
        else
            return false;
    }
    return i == parts.size() + withExtent.size();
}
} // namespace exchange
