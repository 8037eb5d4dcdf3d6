// MLINE: vertices in world coordinates with the segment and miter directions that other
// programs draw from, in the style "Standard" of one line on the vertices themselves.
#include "drawing/DbMline.h"
#include "entities/EntityKinds.h"

namespace dxf::detail
{
namespace
{
enum MlineFlags
{
    kHasVertices = 1,
    kClosed = 2
};

OdGeVector3d DirectionOf(const OdGePoint3d& from, const OdGePoint3d& to)
{
    return (to - from).normal();
}

void WriteMline(const OdDbEntity& entity, EntityWriter& out)
{
    const auto& mline = static_cast<const OdDbMline&>(entity);
    TagSink& sink = out.sink();
    const int count = mline.numVertices();
    const bool closed = mline.closedMline();
    out.beginEntity("MLINE", mline);
    out.subclass("AcDbMline");
    sink.text(2, "Standard");
    sink.handle(340, out.mlineStyleHandle());
    sink.real(40, mline.scale());
    sink.integer(70, mline.justification());
    // Flags come from the vertex count and closedness: three vertices on a closed line give 1 | 2
    // = 3, and an empty line gives 0 or 2.
    sink.integer(71, (count > 0 ? kHasVertices : 0) | (closed ? kClosed : 0));
    sink.integer(72, count);
    sink.integer(73, 1);
    out.point(10, count > 0 ? mline.vertexAt(0) : OdGePoint3d());
    out.vector(210, mline.normal());

    const OdGeVector3d normal = mline.normal();
    // Segment i runs from vertex i to the next; an open line's last vertex keeps the segment before.
    auto segment = [&](int i)
    {
        if (count < 2)
            return OdGeVector3d::kXAxis;
        if (i < count - 1)
            return DirectionOf(mline.vertexAt(i), mline.vertexAt(i + 1));
        return closed ? DirectionOf(mline.vertexAt(count - 1), mline.vertexAt(0))
                      : DirectionOf(mline.vertexAt(count - 2), mline.vertexAt(count - 1));
    };
    for (int i = 0; i < count; ++i)
    {
        const OdGeVector3d along = segment(i);
        // Without a segment before (vertex 0 of an open line), before equals along and the miter
        // is just normal × along. For vertices (0,0,0), (1,0,0), (1,1,0) and normal z, vertex 1
        // has before (1,0,0) and along (0,1,0). Its miter is ((0,1,0) + (-1,0,0)) normalised,
        // about (-0.707, 0.707, 0).
        const bool hasBefore = i > 0 || closed;
        const OdGeVector3d before = hasBefore ? segment(i > 0 ? i - 1 : count - 1) : along;
        const OdGeVector3d miter = (normal.crossProduct(before) + normal.crossProduct(along)).normal();
        out.point(11, mline.vertexAt(i));
        out.vector(12, along);
        out.vector(13, miter);
        // The one line of the style lies on the vertex and is not dashed.
        sink.integer(74, 2);
        sink.real(41, 0.0);
        sink.real(41, 0.0);
        sink.integer(75, 0);
    }
}

// Reads only the positions from the vertex groups; the segment and miter directions and the
// per-line groups are not read. A justification in group 70 outside kTop to kBottom leaves the new
// object's own justification.
OdDbEntityPtr ReadMline(const EntityRecord& record, const FollowingRecords&, ReadContext& in)
{
    OdDbMlinePtr mline = OdDbMline::createObject();
    in.applyProperties(*mline, record);
    mline->setNormal(record.extrusion());
    mline->setScale(record.real(40, 1.0));
    const long long justification = record.integer(70, Mline::kZero);
    if (justification >= Mline::kTop && justification <= Mline::kBottom)
        mline->setJustification(static_cast<Mline::MlineJustification>(justification));
    record.askAll();
    for (std::size_t i = 0; i < record.tags.size(); ++i)
    {
        if (record.tags[i].code != 11)
            continue;
        OdGePoint3d vertex(RealOf(record.tags[i]), 0.0, 0.0);
        // A vertex takes y and z only from the 21 and 31 tags directly after its 11; anywhere else
        // they stay 0.
        if (i + 1 < record.tags.size() && record.tags[i + 1].code == 21)
            vertex.y = RealOf(record.tags[i + 1]);
        if (i + 2 < record.tags.size() && record.tags[i + 2].code == 31)
            vertex.z = RealOf(record.tags[i + 2]);
        mline->appendSeg(vertex);
    }
    // Closedness comes from bit 2 of group 71, the same kClosed bit the writer sets.
    mline->setClosedMline((record.integer(71, 0) & kClosed) != 0);
    return OdDbEntityPtr(mline);
}

const bool registered = RegisterEntityKind({"MLINE", L"AcDbMline", &WriteMline, &ReadMline});
} // namespace
} // namespace dxf::detail
