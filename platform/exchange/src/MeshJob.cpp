/*
 * Packs a list of mesh parts into one byte string and unpacks it again. The layout is the part
 * count, then each part's deflection, then every part's shape together in one compound in
 * ShapeBytes form, which keeps the shapes in order and shared sub-shapes shared.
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

std::string MeshJobToBytes(const std::vector<MeshPart>& parts)
{
    PayloadWriter out;
    out.Put(static_cast<std::uint64_t>(parts.size()));
    for (const MeshPart& part : parts)
        out.Put(part.deflection);
    out.PutBytes(ShapeToBytes(PartsCompound(parts)));
    return std::move(out.Bytes());
}

bool MeshJobFromBytes(std::string_view bytes, std::vector<MeshPart>& parts)
{
    PayloadReader in(bytes);
    std::uint64_t count = 0;
    // Each part takes at least one double, so a count above Left() divided by a double's size
    // cannot be genuine. Refusing it keeps assign from building a huge vector out of a corrupt
    // count.
    if (!in.Get(count) || count > in.Left() / sizeof(double))
        return false;
    parts.assign(static_cast<std::size_t>(count), MeshPart());
    for (MeshPart& part : parts)
        in.Get(part.deflection);
    const TopoDS_Shape all = ShapeFromBytes(in.Rest());
    if (all.IsNull())
        return false;
    std::size_t i = 0;
    // Children are matched to parts by position. More or fewer children than the stated count
    // means the bytes do not belong together, and the job is refused.
    for (TopoDS_Iterator it(all); it.More(); it.Next(), ++i)
    {
        if (i == parts.size())
            return false;
        parts[i].shape = it.Value();
    }
    return i == parts.size();
}
} // namespace exchange
