// SPLINE: degree, knots (control points + degree + 1 of them), weights (41) of a rational
// spline, control points in world coordinates.
#include <string>

#include "drawing/DbSpline.h"
#include "entities/EntityKinds.h"

namespace dxf::detail
{
namespace
{
enum SplineFlags
{
    kClosed = 1,
    kPeriodic = 2,
    kRational = 4
};

// Writes flags, degree, counts and tolerances, then all knots (40), weights (41) and control
// points (10) in that order. Weights and the rational bit go out only when the spline is rational
// and has one weight per control point. Group 74 is always 0 and no 11 groups follow. A closed
// rational spline with matching weights gets 70 = 1 | 4 = 5.
void WriteSpline(const OdDbEntity& entity, EntityWriter& out)
{
    const auto& spline = static_cast<const OdDbSpline&>(entity);
    int degree = 0;
    bool rational = false, closed = false, periodic = false;
    OdGePoint3dArray points;
    OdGeDoubleArray knots, weights;
    double pointTolerance = 0.0, knotTolerance = 0.0;
    spline.getNurbsData(degree, rational, closed, periodic, points, knots, weights, pointTolerance,
                        knotTolerance);
    const bool writeWeights = rational && weights.length() == points.length();

    TagSink& sink = out.sink();
    out.beginEntity("SPLINE", spline);
    out.subclass("AcDbSpline");
    sink.integer(70, (closed ? kClosed : 0) | (periodic ? kPeriodic : 0) | (writeWeights ? kRational : 0));
    sink.integer(71, degree);
    sink.integer(72, knots.length());
    sink.integer(73, points.length());
    sink.integer(74, 0);
    sink.real(42, knotTolerance);
    sink.real(43, pointTolerance);
    for (double knot : knots)
        sink.real(40, knot);
    if (writeWeights)
        for (double weight : weights)
            sink.real(41, weight);
    for (const OdGePoint3d& point : points)
        out.point(10, point);
}

// Knots, weights and control points are collected in tag order. Each 10 starts a point, and 20 and
// 30 set y and z of the latest one, so those before the first 10 are ignored.
OdDbEntityPtr ReadSpline(const EntityRecord& record, const FollowingRecords&, ReadContext& in)
{
    OdGePoint3dArray points;
    OdGeDoubleArray knots, weights;
    record.askAll();
    for (const Tag& tag : record.tags)
    {
        switch (tag.code)
        {
        case 40:
            knots.append(RealOf(tag));
            break;
        case 41:
            weights.append(RealOf(tag));
            break;
        case 10:
            points.append(OdGePoint3d(RealOf(tag), 0.0, 0.0));
            break;
        case 20:
            if (!points.isEmpty())
                points.last().y = RealOf(tag);
            break;
        case 30:
            if (!points.isEmpty())
                points.last().z = RealOf(tag);
            break;
        default:
            break;
        }
    }
    if (points.isEmpty())
    {
        // The drawing holds splines by their control points; fit points alone say too little.
        in.skip(record.has(11) ? "SPLINE defined by fit points only" : "SPLINE without points", record.line);
        return OdDbEntityPtr();
    }
    // Group 71 holds a 16-bit integer; a degree beyond it says the record is damaged.
    constexpr long long kMaxDegree = 32767;
    // A missing 71 reads as degree 3.
    const long long degree = record.integer(71, 3);
    if (degree < 1 || degree > kMaxDegree)
    {
        in.skip("SPLINE of a degree the format does not allow", record.line,
                OdString((L"degree " + std::to_wstring(degree) + L", where the format allows 1 to " +
                          std::to_wstring(kMaxDegree))
                             .c_str()));
        return OdDbEntityPtr();
    }
    const long long flags = record.integer(70, 0);
    // Weights that do not fit the control points say nothing the curve can use.
    if (weights.length() != points.length())
        weights.clear();
    // The rational flag needs both bit 4 and kept weights. Four points with three weights clear
    // the weights and give a non-rational spline even with 70 = 4.
    const bool rational = (flags & kRational) != 0 && !weights.isEmpty();
    OdDbSplinePtr spline = OdDbSpline::createObject();
    in.applyProperties(*spline, record);
    // Group 43 is the point tolerance and 42 the knot tolerance, as the writer puts them; each is
    // 1.0e-10 when missing.
    spline->setNurbsData(static_cast<int>(degree), rational, (flags & kClosed) != 0, (flags & kPeriodic) != 0,
                         points, knots, weights, record.real(43, 1.0e-10), record.real(42, 1.0e-10));
    return OdDbEntityPtr(spline);
}

const bool registered = RegisterEntityKind({"SPLINE", L"AcDbSpline", &WriteSpline, &ReadSpline});
} // namespace
} // namespace dxf::detail
