/*
 * Implements the multiline text entity. It holds raw formatted contents, a location, a height, a
 * wrap width, an attachment point, a normal and a direction. text() strips the formatting codes,
 * and getGeomExtents measures that plain text to estimate a box around the location. setNormal
 * keeps the direction unit length and in the text's plane, and rotation is measured against the
 * object coordinate axes derived from the normal. Setters validate their input and throw
 * OdError(eInvalidInput) on bad values.
 */
#include "drawing/DbMText.h"

#include <algorithm>
#include <cmath>

#include "GeometryChecks.h"
#include "drawing/DbDatabase.h"

ODRX_DEFINE_MEMBERS(OdDbMText, OdDbEntity, L"AcDbMText", L"MTEXT")

void OdDbMText::setLocation(const OdGePoint3d& location)
{
    assertWriteEnabled();
    m_location = location;
}

int OdDbMText::setContents(const OdString& contents)
{
    assertWriteEnabled();
    m_contents = contents;
    // The returned count is the length of the raw contents, formatting codes included.
    return m_contents.getLength();
}

OdString OdDbMText::text() const
{
    // Paragraph breaks become line feeds; switches such as \Ffont; and grouping braces go.
    std::wstring out;
    const std::wstring& in = m_contents.str();
    for (size_t i = 0; i < in.size(); ++i)
    {
        const wchar_t ch = in[i];
        if (ch == L'{' || ch == L'}')
            continue;
        // A backslash as the last character is kept literally.
        if (ch != L'\\' || i + 1 >= in.size())
        {
            out += ch;
            continue;
        }
        // A code not listed below is dropped together with its backslash, so "\Lab" yields "ab".
        const wchar_t code = in[++i];
        switch (code)
        {
        case L'P':
            out += L'\n';
            break;
        case L'\\':
        case L'{':
        case L'}':
            out += code;
            break;
        case L'~':
            out += L' ';
            break;
        case L'F':
        case L'f':
        case L'H':
        case L'h':
        case L'C':
        case L'c':
        case L'T':
        case L'Q':
        case L'W':
        case L'A':
        case L'p':
        {
            // Skips the switch's argument up to and including its ';'. Without a ';', the rest of
            // the string is dropped, so "{\Fx;Hi}" yields "Hi".
            const size_t end = in.find(L';', i);
            i = end == std::wstring::npos ? in.size() : end;
            break;
        }
        default:
            break;
        }
    }
    return OdString(out);
}

void OdDbMText::setTextHeight(double height)
{
    assertWriteEnabled();
    m_textHeight = checkedNonNegative(height);
}

void OdDbMText::setWidth(double width)
{
    assertWriteEnabled();
    m_width = checkedNonNegative(width);
}

void OdDbMText::setAttachment(AttachmentPoint attachment)
{
    assertWriteEnabled();
    // Only the attachment values from kTopLeft through kBottomRight are accepted.
    if (attachment < kTopLeft || attachment > kBottomRight)
        throw OdError(eInvalidInput);
    m_attachment = attachment;
}

void OdDbMText::setNormal(const OdGeVector3d& normal)
{
    assertWriteEnabled();
    m_normal = checkedUnitNormal(normal);
    // The direction stays in the text's plane.
    OdGeVector3d direction = m_direction - m_normal * m_normal.dotProduct(m_direction);
    // If the old direction is parallel to the new normal, the projection is zero and an arbitrary
    // X axis for the normal is used instead.
    m_direction = direction.isZeroLength() ? odgeArbitraryXAxis(m_normal) : direction.normal();
}

void OdDbMText::setDirection(const OdGeVector3d& direction)
{
    assertWriteEnabled();
    m_direction = checkedUnitNormal(direction);
}

double OdDbMText::rotation() const
{
    OdGeVector3d xAxis, yAxis;
    ocsAxes(m_normal, xAxis, yAxis);
    // Measured from the object coordinate system's X axis toward its Y axis, so setRotation(a)
    // followed by rotation() returns a for a in (-pi, pi].
    return std::atan2(m_direction.dotProduct(yAxis), m_direction.dotProduct(xAxis));
}

void OdDbMText::setRotation(double angle)
{
    assertWriteEnabled();
    OdGeVector3d xAxis, yAxis;
    ocsAxes(m_normal, xAxis, yAxis);
    m_direction = xAxis * std::cos(angle) + yAxis * std::sin(angle);
}

void OdDbMText::setLineSpacingFactor(double factor)
{
    assertWriteEnabled();
    // Written as !(factor > 0.0) so that NaN is rejected along with zero and negative values.
    if (!(factor > 0.0) || !std::isfinite(factor))
        throw OdError(eInvalidInput);
    m_lineSpacing = factor;
}

void OdDbMText::setTextStyle(const OdDbObjectId& styleId)
{
    assertWriteEnabled();
    m_style = styleId;
}

OdResult OdDbMText::transformBy(const OdGeMatrix3d& xform)
{
    assertWriteEnabled();
    // A non-uniform scale is refused before anything is changed.
    if (!scalesUniformly(xform))
        return eCannotScaleNonUniformly;
    OdGeVector3d normal = m_normal, direction = m_direction;
    normal.transformBy(xform);
    direction.transformBy(xform);
    normal.normalize();
    // A mirroring transform (negative determinant) negates the transformed normal.
    if (xform.det() < 0.0)
        normal.negate();
    m_normal = normal;
    m_direction = direction.normal();
    m_location.transformBy(xform);
    // Height and width grow by the transform's uniform scale factor.
    m_textHeight *= xform.scale();
    m_width *= xform.scale();
    return eOk;
}

OdResult OdDbMText::getGeomExtents(OdGeExtents3d& extents) const
{
    // Lines follow each other at 5/3 of the text height times the spacing factor.
    constexpr double kLinePitch = 5.0 / 3.0;
    const std::wstring plain = text().str();
    double lines = 0.0, longest = 0.0;
    // Each plain-text line's length is estimated as its character count times the height. With a
    // width set, a line wraps into ceil(length / width) lines, at least 1. For height 2, width 10
    // and a 12-character line, the length 24 gives 3 lines, and the box height is 2 * (1 + 2 * 5/3
    // * 1), about 8.67 at spacing 1.
    for (std::size_t start = 0;;)
    {
        const std::size_t end = std::min(plain.find(L'\n', start), plain.size());
        const double length = static_cast<double>(end - start) * m_textHeight;
        if (m_width > 0.0)
            lines += std::max(1.0, std::ceil(length / m_width));
        else
        {
            lines += 1.0;
            longest = std::max(longest, length);
        }
        if (end == plain.size())
            break;
        start = end + 1;
    }
    const double width = m_width > 0.0 ? m_width : longest;
    const double height = m_textHeight * (1.0 + (lines - 1.0) * kLinePitch * m_lineSpacing);
    // Attachment points run left to right, then top to bottom.
    const int column = (static_cast<int>(m_attachment) - 1) % 3;
    const int row = (static_cast<int>(m_attachment) - 1) / 3;
    const OdGeVector3d along = m_direction * width;
    // The up vector lies in the text plane, perpendicular to the direction.
    const OdGeVector3d up = m_normal.crossProduct(m_direction) * height;
    const OdGePoint3d corner = m_location - along * (column / 2.0) - up * (1.0 - row / 2.0);
    extents = OdGeExtents3d();
    extents.addPoint(corner).addPoint(corner + along).addPoint(corner + up).addPoint(corner + along + up);
    return eOk;
}

void OdDbMText::subAppendedToDatabase(OdDbDatabase* database)
{
    OdDbEntity::subAppendedToDatabase(database);
    // A style from another database is replaced by this database's standard text style.
    if (m_style.isNull() || m_style.database() != database)
        m_style = database->getTextStyleStandardId();
}

bool OdDbMText::hasFiniteGeometry() const
{
    return isFinite(m_location) && std::isfinite(m_textHeight);
}
