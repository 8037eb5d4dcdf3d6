/*
 * Fills closed boundaries with hatch line segments. hatchPolygonOf turns a bulged boundary into a
 * polygon by replacing arcs with chords. hatchSegments lays each pattern line family over the
 * polygons, cuts every line with all edges, pairs the sorted crossings into inside spans and
 * splits those spans into dashes. It returns false once the segment limit would be passed, leaving
 * the output untouched.
 */
#include "HatchFill.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "BulgeSegment.h"

HatchPolygon hatchPolygonOf(const OdGePoint2dArray& vertices, const OdGeDoubleArray& bulges, double size)
{
    HatchPolygon polygon;
    const unsigned int count = vertices.length();
    // The chord tolerance is a millionth of size, with size floored at 1e-9.
    const double tolerance = std::max(size, 1.0e-9) * 1.0e-6;
    for (unsigned int i = 0; i < count; ++i)
    {
        const OdGePoint2d& from = vertices[i];
        // The last vertex joins back to the first, so the polygon is closed; an empty bulge array
        // makes every edge straight.
        const OdGePoint2d& to = vertices[(i + 1) % count];
        polygon.push_back(from);
        BulgeArc arc;
        const double bulge = bulges.isEmpty() ? 0.0 : bulges[i];
        if (!bulgeArc(from, to, bulge, arc))
            continue;
        // Chord count so that the sagitta r(1 - cos(step / 2)) stays within the tolerance.
        const double step =
            2.0 * std::acos(std::max(-1.0, 1.0 - tolerance / std::max(arc.radius, tolerance)));
        // With radius 1 and tolerance 1e-6, the step is about 0.00283 radians, so a quarter arc of
        // sweep 1.571 takes 556 chords; the count is capped at 1024.
        const int pieces =
            std::clamp(static_cast<int>(std::ceil(std::fabs(arc.sweep) / std::max(step, 1.0e-6))), 1, 1024);
        // Only interior points are added here; the arc's end vertex comes from the next edge.
        for (int k = 1; k < pieces; ++k)
            polygon.push_back(pointOnBulge(from, to, bulge, static_cast<double>(k) / pieces));
    }
    return polygon;
}

namespace
{
// Cuts the line through base along direction with every polygon edge; a vertex on the line
// counts on the side below it, so crossings pair up.
void crossings(const std::vector<HatchPolygon>& polygons, const OdGePoint2d& base,
               const OdGeVector2d& direction, const OdGeVector2d& normal, std::vector<double>& params)
{
    params.clear();
    for (const auto& polygon : polygons)
    {
        const size_t count = polygon.size();
        for (size_t i = 0; i < count; ++i)
        {
            const OdGePoint2d& a = polygon[i];
            const OdGePoint2d& b = polygon[(i + 1) % count];
            // sa and sb are the signed distances of the edge ends from the line.
            const double sa = (a - base).dotProduct(normal);
            const double sb = (b - base).dotProduct(normal);
            if ((sa > 0.0) == (sb > 0.0))
                continue;
            const double ta = (a - base).dotProduct(direction);
            const double tb = (b - base).dotProduct(direction);
            // The crossing lies at the fraction sa / (sa - sb) along the edge: sa = 1 and sb = -3
            // put it a quarter of the way from a.
            params.push_back(ta + (tb - ta) * sa / (sa - sb));
        }
    }
    // Once sorted, consecutive pairs of crossings bound the spans that lie inside the boundaries.
    std::sort(params.begin(), params.end());
}

// The drawn pieces of [t0, t1] for dashes that start their period at parameter 0.
void dashPieces(double t0, double t1, const OdGeDoubleArray& dashes,
                std::vector<std::pair<double, double>>& pieces)
{
    double period = 0.0;
    for (double dash : dashes)
        period += std::fabs(dash);
    // Dashes too fine to tell apart draw as a continuous line.
    if (dashes.isEmpty() || !(period > 1.0e-12) || (t1 - t0) / period > 1.0e7)
    {
        pieces.emplace_back(t0, t1);
        return;
    }
    // Starts from the period boundary at or before t0, so dashes line up with parameter 0 on every
    // line: a period of 3 with t0 = 7 starts at 6.
    double position = std::floor(t0 / period) * period;
    while (position < t1)
    {
        for (double dash : dashes)
        {
            const double end = position + std::fabs(dash);
            // Only positive lengths draw; zero and negative lengths only advance the position.
            if (dash > 0.0 && end > t0 && position < t1)
                pieces.emplace_back(std::max(position, t0), std::min(end, t1));
            position = end;
            // Stops partway through a period once t1 is reached.
            if (position >= t1)
                break;
        }
    }
}
} // namespace

bool hatchSegments(const std::vector<HatchPolygon>& polygons, const OdHatchPattern& pattern,
                   size_t maxSegments, std::vector<HatchSegment>& segments)
{
    std::vector<HatchSegment> result;
    std::vector<double> params;
    std::vector<std::pair<double, double>> pieces;
    for (const auto& line : pattern)
    {
        const OdGeVector2d direction(std::cos(line.m_dLineAngle), std::sin(line.m_dLineAngle));
        const OdGeVector2d normal = direction.perpVector();
        // Lines of one family are spaced by the normal component of the offset; a zero or
        // non-finite spacing skips the family.
        const double spacing = line.m_patternOffset.dotProduct(normal);
        if (!(std::fabs(spacing) > 1.0e-12) || !std::isfinite(spacing))
            continue;
        // Finds the extent of all boundary points across the lines; with no points, low stays
        // above high and the family is skipped.
        double low = std::numeric_limits<double>::max(), high = -low;
        for (const auto& polygon : polygons)
            for (const auto& point : polygon)
            {
                const double s = (point - line.m_basePoint).dotProduct(normal);
                low = std::min(low, s);
                high = std::max(high, s);
            }
        if (low > high)
            continue;
        // Lines that only graze the outermost boundary edges are left out.
        const double margin = 1.0e-9 * (high - low + std::fabs(spacing));
        // from and to count spacings from the base point, and the integers k between them index
        // the lines: low 0, high 10 and spacing 2.5 give k from 1 to 3, dropping the lines on 0
        // and 10.
        const double from = (spacing > 0.0 ? low + margin : high - margin) / spacing;
        const double to = (spacing > 0.0 ? high - margin : low + margin) / spacing;
        const double first = std::ceil(from), last = std::floor(to);
        // Too many lines fail before any crossing is computed.
        if (last - first + 1.0 > static_cast<double>(maxSegments))
            return false;
        for (double k = first; k <= last; k += 1.0)
        {
            // The whole offset shifts each line, so its component along the line staggers the
            // dashes from one line to the next.
            const OdGePoint2d base = line.m_basePoint + line.m_patternOffset * k;
            crossings(polygons, base, direction, normal, params);
            // An odd final crossing has no partner and is dropped.
            for (size_t i = 0; i + 1 < params.size(); i += 2)
            {
                pieces.clear();
                dashPieces(params[i], params[i + 1], line.m_dashes, pieces);
                for (const auto& piece : pieces)
                {
                    if (result.size() >= maxSegments)
                        return false;
                    result.push_back(
                        HatchSegment{base + direction * piece.first, base + direction * piece.second});
                }
            }
        }
    }
    // Results are appended to segments only on success, and entries already there are kept.
    segments.insert(segments.end(), result.begin(), result.end());
    return true;
}
