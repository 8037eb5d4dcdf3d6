/*
 * Keeps a hatch as boundary loops of 2D vertices with optional bulges, lying in the plane of
 * m_normal at m_elevation. The pattern is given by type, name, angle, scale, spacing and a double
 * flag. Every pattern setter stores its input and calls rebuildDefinition, which turns these into
 * the pattern lines that getPatternDefinitionAt reports. explode clips those lines against
 * polygons built from the loops and returns them as world-space line entities. transformBy maps
 * loops, elevation and pattern into the new plane.
 */
#include "drawing/DbHatch.h"

#include "ExplodeSegments.h"
#include "GeometryChecks.h"
#include "HatchFill.h"
#include "HatchPatterns.h"

ODRX_DEFINE_MEMBERS(OdDbHatch, OdDbEntity, L"AcDbHatch", L"HATCH")

namespace
{
// Cap passed to hatchSegments; when hatchSegments reports failure, explode returns eNotApplicable.
constexpr size_t kMaxHatchSegments = 1000000;

void checkLoopIndex(int index, int count)
{
    if (index < 0 || index >= count)
        throw OdError_InvalidIndex();
}
} // namespace

void OdDbHatch::appendLoop(OdInt32 loopType, const OdGePoint2dArray& vertices, const OdGeDoubleArray& bulges)
{
    assertWriteEnabled();
    // A loop needs at least two vertices, finite values, and either no bulges or one bulge per
    // vertex. Bad input throws before the loop is stored.
    if (vertices.length() < 2 || (!bulges.isEmpty() && bulges.length() != vertices.length()))
        throw OdError(eInvalidInput);
    for (const auto& vertex : vertices)
        if (!isFinite(vertex))
            throw OdError(eInvalidInput);
    for (double bulge : bulges)
        if (!std::isfinite(bulge))
            throw OdError(eInvalidInput);
    Loop loop;
    loop.type = loopType;
    loop.vertices = vertices;
    loop.bulges = bulges;
    m_loops.append(loop);
}

OdInt32 OdDbHatch::loopTypeAt(int index) const
{
    checkLoopIndex(index, numLoops());
    return m_loops[static_cast<unsigned int>(index)].type;
}

void OdDbHatch::getLoopAt(int index, OdInt32& loopType, OdGePoint2dArray& vertices,
                          OdGeDoubleArray& bulges) const
{
    checkLoopIndex(index, numLoops());
    const Loop& loop = m_loops[static_cast<unsigned int>(index)];
    loopType = loop.type;
    vertices = loop.vertices;
    bulges = loop.bulges;
}

void OdDbHatch::removeLoopAt(int index)
{
    assertWriteEnabled();
    checkLoopIndex(index, numLoops());
    m_loops.removeAt(static_cast<unsigned int>(index));
}

void OdDbHatch::setPattern(HatchPatternType type, const OdString& name)
{
    assertWriteEnabled();
    OdHatchPattern pattern;
    // Only predefined names found by predefinedHatchPattern are accepted. A user-defined pattern
    // leaves the base pattern empty, and any other type throws.
    if (type == kPreDefined)
    {
        if (!predefinedHatchPattern(name, pattern))
            throw OdError(eInvalidInput, OdString(L"Unknown hatch pattern ") + name);
    }
    else if (type != kUserDefined)
        throw OdError(eInvalidInput);
    m_patternType = type;
    m_patternName = name;
    m_basePattern = pattern;
    rebuildDefinition();
}

void OdDbHatch::setPattern(HatchPatternType type, const OdString& name, double angle, double scale,
                           const OdHatchPattern& pattern)
{
    assertWriteEnabled();
    // This overload checks only the angle and scale; the type and pattern are stored as given.
    if (!std::isfinite(angle) || !(scale > 0.0) || !std::isfinite(scale))
        throw OdError(eInvalidInput);
    m_patternType = type;
    m_patternName = name;
    m_basePattern = pattern;
    m_patternAngle = angle;
    m_patternScale = scale;
    rebuildDefinition();
}

void OdDbHatch::setPatternAngle(double angle)
{
    assertWriteEnabled();
    if (!std::isfinite(angle))
        throw OdError(eInvalidInput);
    m_patternAngle = angle;
    rebuildDefinition();
}

void OdDbHatch::setPatternScale(double scale)
{
    assertWriteEnabled();
    if (!(scale > 0.0) || !std::isfinite(scale))
        throw OdError(eInvalidInput);
    m_patternScale = scale;
    rebuildDefinition();
}

void OdDbHatch::setPatternSpace(double space)
{
    assertWriteEnabled();
    if (!(space > 0.0) || !std::isfinite(space))
        throw OdError(eInvalidInput);
    m_patternSpace = space;
    rebuildDefinition();
}

void OdDbHatch::setPatternDouble(bool isDouble)
{
    assertWriteEnabled();
    m_patternDouble = isDouble;
    rebuildDefinition();
}

bool OdDbHatch::isSolidFill() const
{
    // The name is compared case-insensitively, so "solid" also counts.
    return m_patternType == kPreDefined && m_patternName.iCompare(L"SOLID") == 0;
}

void OdDbHatch::rebuildDefinition()
{
    m_definition.clear();
    // User-defined lines ignore the base pattern and the scale, using only angle, space and the
    // double flag.
    if (m_patternType == kUserDefined)
    {
        // Lines at the pattern angle, the pattern space apart; crossed at right angles when double.
        for (int i = 0; i < (m_patternDouble ? 2 : 1); ++i)
        {
            OdHatchPatternLine line;
            line.m_dLineAngle = m_patternAngle + i * OdaPI2;
            // The offset is perpendicular to the line and space long. Example: angle 0 and space 2
            // give offset (0, 2), and the doubled line at π/2 gets (-2, 0).
            line.m_patternOffset =
                OdGeVector2d(-std::sin(line.m_dLineAngle), std::cos(line.m_dLineAngle)) * m_patternSpace;
            m_definition.append(line);
        }
        return;
    }
    for (const auto& source : m_basePattern)
    {
        OdHatchPatternLine line;
        line.m_dLineAngle = source.m_dLineAngle + m_patternAngle;
        // Base point and offset are turned by the pattern angle and then scaled; dash lengths
        // scale too, keeping their signs.
        line.m_basePoint =
            OdGePoint2d::kOrigin + source.m_basePoint.asVector().rotateBy(m_patternAngle) * m_patternScale;
        line.m_patternOffset = OdGeVector2d(source.m_patternOffset).rotateBy(m_patternAngle) * m_patternScale;
        for (double dash : source.m_dashes)
            line.m_dashes.append(dash * m_patternScale);
        m_definition.append(line);
    }
}

void OdDbHatch::getPatternDefinitionAt(int index, double& angle, double& baseX, double& baseY,
                                       double& offsetX, double& offsetY, OdGeDoubleArray& dashes) const
{
    if (index < 0 || index >= numPatternDefinitions())
        throw OdError_InvalidIndex();
    const OdHatchPatternLine& line = m_definition[static_cast<unsigned int>(index)];
    angle = line.m_dLineAngle;
    baseX = line.m_basePoint.x;
    baseY = line.m_basePoint.y;
    offsetX = line.m_patternOffset.x;
    offsetY = line.m_patternOffset.y;
    dashes = line.m_dashes;
}

void OdDbHatch::setHatchStyle(HatchStyle style)
{
    assertWriteEnabled();
    m_style = style;
}

void OdDbHatch::setElevation(double elevation)
{
    assertWriteEnabled();
    m_elevation = elevation;
}

void OdDbHatch::setNormal(const OdGeVector3d& normal)
{
    assertWriteEnabled();
    m_normal = checkedUnitNormal(normal);
}

void OdDbHatch::setAssociative(bool associative)
{
    assertWriteEnabled();
    m_associative = associative;
}

OdResult OdDbHatch::explode(OdRxObjectPtrArray& entitySet) const
{
    // A solid fill has no lines to explode.
    if (isSolidFill())
        return eNotApplicable;
    // Largest absolute boundary coordinate, passed to hatchPolygonOf for every loop.
    double size = 0.0;
    for (const auto& loop : m_loops)
        for (const auto& vertex : loop.vertices)
            size = std::max(size, std::max(std::fabs(vertex.x), std::fabs(vertex.y)));
    std::vector<HatchPolygon> polygons;
    for (const auto& loop : m_loops)
        polygons.push_back(hatchPolygonOf(loop.vertices, loop.bulges, size));
    std::vector<HatchSegment> segments;
    if (!hatchSegments(polygons, m_definition, kMaxHatchSegments, segments))
        return eNotApplicable;
    // Segments are in plane coordinates. Each is lifted to the elevation and mapped to world
    // space, and each line piece also takes the hatch normal.
    const OdGeMatrix3d toWorld = OdGeMatrix3d::planeToWorld(m_normal);
    for (const auto& segment : segments)
    {
        OdDbLinePtr line =
            newLinePiece(*this, OdGePoint3d(segment.from.x, segment.from.y, m_elevation).transformBy(toWorld),
                         OdGePoint3d(segment.to.x, segment.to.y, m_elevation).transformBy(toWorld));
        line->setNormal(m_normal);
        entitySet.append(OdRxObjectPtr(line));
    }
    return eOk;
}

OdResult OdDbHatch::transformBy(const OdGeMatrix3d& xform)
{
    assertWriteEnabled();
    if (!scalesUniformly(xform))
        return eCannotScaleNonUniformly;
    OdGeVector3d normal = m_normal;
    normal.transformBy(xform);
    normal.normalize();
    const bool mirrored = xform.det() < 0.0;
    // toWorld uses the old normal and toPlane the new one, so full maps old plane coordinates
    // straight to new plane coordinates.
    const OdGeMatrix3d toWorld = OdGeMatrix3d::planeToWorld(m_normal);
    const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(normal);
    const OdGeMatrix3d full = toPlane * xform * toWorld;
    for (auto& loop : m_loops)
    {
        for (auto& vertex : loop.vertices)
        {
            const OdGePoint3d p = OdGePoint3d(vertex.x, vertex.y, m_elevation).transformBy(full);
            vertex = OdGePoint2d(p.x, p.y);
        }
        // A mirror reverses the turning direction of each arc, so every bulge changes sign.
        if (mirrored)
            for (auto& bulge : loop.bulges)
                bulge = -bulge;
    }
    // The new elevation is the z of the old plane origin after mapping.
    m_elevation = OdGePoint3d(0.0, 0.0, m_elevation).transformBy(full).z;
    // The pattern turns and grows with the boundary.
    const OdGeVector3d xImage = OdGeVector3d(full.entry[0][0], full.entry[1][0], 0.0);
    // The added angle is that of the image of the plane x axis, the first column of full. Example:
    // a quarter turn about the normal adds π/2.
    m_patternAngle += std::atan2(xImage.y, xImage.x);
    m_patternScale *= xform.scale();
    m_patternSpace *= xform.scale();
    m_normal = normal;
    rebuildDefinition();
    return eOk;
}

OdResult OdDbHatch::getGeomExtents(OdGeExtents3d& extents) const
{
    extents = OdGeExtents3d();
    const OdGeMatrix3d toWorld = OdGeMatrix3d::planeToWorld(m_normal);
    // Extents come from polygons of the loops, so arcs from bulges count. With no loops the
    // extents stay invalid and the result is eInvalidInput.
    for (const auto& loop : m_loops)
        for (const auto& vertex : hatchPolygonOf(loop.vertices, loop.bulges, 1.0))
            extents.addPoint(OdGePoint3d(vertex.x, vertex.y, m_elevation).transformBy(toWorld));
    return extents.isValidExtents() ? eOk : eInvalidInput;
}

bool OdDbHatch::hasFiniteGeometry() const
{
    // Only the elevation is checked here; appendLoop already refuses non-finite vertices and
    // bulges.
    return std::isfinite(m_elevation);
}
