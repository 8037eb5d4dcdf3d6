#include "drawing/DbMText.h"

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
        if (ch != L'\\' || i + 1 >= in.size())
        {
            out += ch;
            continue;
        }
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
    if (!scalesUniformly(xform))
        return eCannotScaleNonUniformly;
    OdGeVector3d normal = m_normal, direction = m_direction;
    normal.transformBy(xform);
    direction.transformBy(xform);
    normal.normalize();
    if (xform.det() < 0.0)
        normal.negate();
    m_normal = normal;
    m_direction = direction.normal();
    m_location.transformBy(xform);
    m_textHeight *= xform.scale();
    m_width *= xform.scale();
    return eOk;
}

void OdDbMText::subAppendedToDatabase(OdDbDatabase* database)
{
    OdDbEntity::subAppendedToDatabase(database);
    if (m_style.isNull() || m_style.database() != database)
        m_style = database->getTextStyleStandardId();
}

bool OdDbMText::hasFiniteGeometry() const
{
    return isFinite(m_location) && std::isfinite(m_textHeight);
}
