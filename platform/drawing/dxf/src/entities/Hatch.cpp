// HATCH: boundary loops as polylines with bulges in the object coordinate system at an
// elevation, and the pattern as the file holds it (angle and scale applied). Loops of edges
// from other programs are taken when their edges are lines and circular arcs.
#include <cmath>

#include "drawing/DbHatch.h"
#include "entities/Angles.h"
#include "entities/EntityKinds.h"

namespace dxf::detail
{
namespace
{
constexpr OdInt32 kPolylineLoop = OdDbHatch::kPolyline;

void WriteHatch(const OdDbEntity& entity, EntityWriter& out)
{
    const auto& hatch = static_cast<const OdDbHatch&>(entity);
    TagSink& sink = out.sink();
    const bool solid = hatch.isSolidFill();
    out.beginEntity("HATCH", hatch);
    out.subclass("AcDbHatch");
    sink.point(10, 0.0, 0.0, hatch.elevation());
    // Written also for the world z axis: hatches have always carried it.
    out.vector(210, hatch.normal());
    out.text(2, hatch.patternName());
    sink.integer(70, solid ? 1 : 0);
    sink.integer(71, hatch.associative() ? 1 : 0);
    sink.integer(91, hatch.numLoops());
    for (int i = 0; i < hatch.numLoops(); ++i)
    {
        OdInt32 type = 0;
        OdGePoint2dArray vertices;
        OdGeDoubleArray bulges;
        hatch.getLoopAt(i, type, vertices, bulges);
        bool hasBulges = false;
        for (double bulge : bulges)
            hasBulges = hasBulges || bulge != 0.0;
        // The loop is a polyline, and the file must say so.
        sink.integer(92, type | kPolylineLoop);
        sink.integer(72, hasBulges ? 1 : 0);
        sink.integer(73, 1);
        sink.integer(93, vertices.length());
        for (unsigned int k = 0; k < vertices.length(); ++k)
        {
            sink.point2d(10, vertices[k].x, vertices[k].y);
            if (hasBulges)
                sink.real(42, bulges[k]);
        }
        sink.integer(97, 0);
    }
    sink.integer(75, hatch.hatchStyle());
    sink.integer(76, hatch.patternType());
    if (!solid)
    {
        out.angle(52, hatch.patternAngle());
        sink.real(41, hatch.patternType() == OdDbHatch::kUserDefined ? hatch.patternSpace()
                                                                     : hatch.patternScale());
        sink.integer(77, hatch.patternDouble() ? 1 : 0);
        sink.integer(78, hatch.numPatternDefinitions());
        for (int i = 0; i < hatch.numPatternDefinitions(); ++i)
        {
            double angle = 0.0, baseX = 0.0, baseY = 0.0, offsetX = 0.0, offsetY = 0.0;
            OdGeDoubleArray dashes;
            hatch.getPatternDefinitionAt(i, angle, baseX, baseY, offsetX, offsetY, dashes);
            out.angle(53, angle);
            sink.real(43, baseX);
            sink.real(44, baseY);
            sink.real(45, offsetX);
            sink.real(46, offsetY);
            sink.integer(79, dashes.length());
            for (double dash : dashes)
                sink.real(49, dash);
        }
    }
    sink.integer(98, 0);
}

// Walks the pairs of a hatch in order: loops and pattern lines repeat the same group codes.
class Cursor
{
public:
    explicit Cursor(const std::vector<Tag>& tags) : m_tags(tags) {}

    bool atEnd() const { return m_index >= m_tags.size(); }
    int code() const { return atEnd() ? -1 : m_tags[m_index].code; }
    // The next pair when it has the code.
    const Tag* take(int code)
    {
        if (this->code() != code)
            return nullptr;
        return &m_tags[m_index++];
    }
    const Tag& expect(int code)
    {
        const Tag* tag = take(code);
        if (!tag)
            throw OdError(eInvalidInput, OdString().format(L"group code %d expected in the boundary", code));
        return *tag;
    }
    double real(int code) { return RealOf(expect(code)); }
    long long integer(int code) { return IntegerOf(expect(code)); }
    // Moves to the next pair with the code; false when there is none.
    bool seek(int code)
    {
        while (!atEnd() && m_tags[m_index].code != code)
            ++m_index;
        return !atEnd();
    }
    void skip() { ++m_index; }

private:
    const std::vector<Tag>& m_tags;
    std::size_t m_index = 0;
};

struct Loop
{
    OdInt32 type = 0;
    OdGePoint2dArray vertices;
    OdGeDoubleArray bulges;
};

void ReadPolylineLoop(Cursor& cursor, Loop& loop)
{
    // Whether bulges follow (72) and whether the loop is closed (73, always so for hatches):
    // each vertex says the first itself.
    cursor.take(72);
    cursor.take(73);
    const long long count = cursor.integer(93);
    for (long long k = 0; k < count; ++k)
    {
        const double x = cursor.real(10);
        const double y = cursor.real(20);
        loop.vertices.append(OdGePoint2d(x, y));
        const Tag* bulge = cursor.take(42);
        loop.bulges.append(bulge ? RealOf(*bulge) : 0.0);
    }
}

// Lines and circular arcs become vertices with bulges; other edges cannot.
bool ReadEdgeLoop(Cursor& cursor, Loop& loop)
{
    const long long count = cursor.integer(93);
    for (long long k = 0; k < count; ++k)
    {
        const long long edgeType = cursor.integer(72);
        if (edgeType == 1)
        {
            const double x = cursor.real(10), y = cursor.real(20);
            cursor.real(11);
            cursor.real(21);
            loop.vertices.append(OdGePoint2d(x, y));
            loop.bulges.append(0.0);
        }
        else if (edgeType == 2)
        {
            const double cx = cursor.real(10), cy = cursor.real(20), radius = cursor.real(40);
            double start = cursor.real(50), end = cursor.real(51);
            const Tag* ccwTag = cursor.take(73);
            const bool ccw = !ccwTag || IntegerOf(*ccwTag) != 0;
            // Clockwise arcs hold their angles mirrored: the edge runs from -start to -end.
            double sweep = std::fmod(end - start, 360.0);
            if (sweep <= 0.0)
                sweep += 360.0;
            if (!ccw)
                start = -start;
            const double angle = RadiansFromFile(start);
            loop.vertices.append(OdGePoint2d(cx + radius * std::cos(angle), cy + radius * std::sin(angle)));
            const double bulge = std::tan(RadiansFromFile(sweep) / 4.0);
            loop.bulges.append(ccw ? bulge : -bulge);
        }
        else
            return false;
    }
    return true;
}

OdDbEntityPtr ReadHatch(const EntityRecord& record, const FollowingRecords&, ReadContext& in)
{
    OdDbHatchPtr hatch = OdDbHatch::createObject();
    in.applyProperties(*hatch, record);
    hatch->setNormal(record.extrusion());
    hatch->setElevation(record.point(10).z);
    hatch->setAssociative(record.integer(71, 0) != 0);

    record.askAll();
    Cursor cursor(record.tags);
    std::vector<Loop> loops;
    if (cursor.seek(91))
    {
        const long long count = IntegerOf(*cursor.take(91));
        for (long long i = 0; i < count; ++i)
        {
            Loop loop;
            loop.type = static_cast<OdInt32>(cursor.integer(92));
            if (loop.type & kPolylineLoop)
                ReadPolylineLoop(cursor, loop);
            else if (!ReadEdgeLoop(cursor, loop))
            {
                in.skip("HATCH with elliptic or spline boundary edges", record.line);
                return OdDbEntityPtr();
            }
            if (const Tag* sources = cursor.take(97))
                for (long long s = IntegerOf(*sources); s > 0 && cursor.take(330); --s)
                {
                }
            loops.push_back(std::move(loop));
        }
    }
    for (const Loop& loop : loops)
    {
        bool anyBulge = false;
        for (double bulge : loop.bulges)
            anyBulge = anyBulge || bulge != 0.0;
        hatch->appendLoop(loop.type, loop.vertices, anyBulge ? loop.bulges : OdGeDoubleArray());
    }

    // Values the drawing does not know leave its defaults.
    const long long style = record.integer(75, OdDbHatch::kNormal);
    if (style >= OdDbHatch::kNormal && style <= OdDbHatch::kIgnore)
        hatch->setHatchStyle(static_cast<OdDbHatch::HatchStyle>(style));
    const long long typeValue = record.integer(76, OdDbHatch::kPreDefined);
    const auto patternType = typeValue >= OdDbHatch::kUserDefined && typeValue <= OdDbHatch::kCustomDefined
                                 ? static_cast<OdDbHatch::HatchPatternType>(typeValue)
                                 : OdDbHatch::kPreDefined;
    const OdString name = in.text(record.find(2));
    const double angle = RadiansFromFile(record.real(52, 0.0));
    const double scale = record.real(41, 1.0);
    if ((record.integer(70, 0) & 1) != 0 || name.iCompare(L"SOLID") == 0)
    {
        hatch->setPattern(OdDbHatch::kPreDefined, L"SOLID");
        return OdDbEntityPtr(hatch);
    }
    if (patternType == OdDbHatch::kUserDefined)
    {
        hatch->setPattern(OdDbHatch::kUserDefined, name);
        hatch->setPatternAngle(angle);
        hatch->setPatternSpace(scale);
        hatch->setPatternDouble(record.integer(77, 0) != 0);
        return OdDbEntityPtr(hatch);
    }
    if (patternType == OdDbHatch::kPreDefined)
    {
        try
        {
            hatch->setPattern(OdDbHatch::kPreDefined, name);
            hatch->setPatternAngle(angle);
            hatch->setPatternScale(scale);
            return OdDbEntityPtr(hatch);
        }
        catch (const OdError&)
        {
            // A pattern the drawing does not know: its lines come from the file below.
        }
    }
    // The file's lines have angle and scale applied; the drawing keeps them without.
    OdHatchPattern pattern;
    if (cursor.seek(78))
    {
        const long long count = IntegerOf(*cursor.take(78));
        for (long long i = 0; i < count; ++i)
        {
            OdHatchPatternLine line;
            line.m_dLineAngle = RadiansFromFile(cursor.real(53)) - angle;
            const double bx = cursor.real(43), by = cursor.real(44);
            const double ox = cursor.real(45), oy = cursor.real(46);
            line.m_basePoint = OdGePoint2d::kOrigin + OdGeVector2d(bx, by).rotateBy(-angle) / scale;
            line.m_patternOffset = OdGeVector2d(ox, oy).rotateBy(-angle) / scale;
            for (long long d = cursor.integer(79); d > 0; --d)
                line.m_dashes.append(cursor.real(49) / scale);
            pattern.append(line);
        }
    }
    hatch->setPattern(patternType, name, angle, scale, pattern);
    return OdDbEntityPtr(hatch);
}

const bool registered = RegisterEntityKind({"HATCH", L"AcDbHatch", &WriteHatch, &ReadHatch});
} // namespace
} // namespace dxf::detail
