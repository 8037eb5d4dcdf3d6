/*
 * Stores single-line text and its placement in a plane given by the normal, where the rotation is
 * an angle measured in the axes that ocsAxes returns for that normal. transformBy carries the
 * text's direction through the matrix and measures it again in the new plane. getGeomExtents
 * approximates the text as a box built from the height, width factor and character count. When the
 * text is appended to a database, it falls back to that database's standard style if its style id
 * is null or belongs to another database.
 */
#include "drawing/DbText.h"

#include "GeometryChecks.h"
#include "drawing/DbDatabase.h"

ODRX_DEFINE_MEMBERS(OdDbText, OdDbEntity, L"AcDbText", L"TEXT")

void OdDbText::setTextString(const OdString& text)
{
    assertWriteEnabled();
    m_text = text;
}

void OdDbText::setPosition(const OdGePoint3d& position)
{
    assertWriteEnabled();
    m_position = position;
}

void OdDbText::setAlignmentPoint(const OdGePoint3d& point)
{
    assertWriteEnabled();
    m_alignment = point;
}

void OdDbText::setHeight(double height)
{
    assertWriteEnabled();
    m_height = checkedNonNegative(height);
}

void OdDbText::setWidthFactor(double factor)
{
    assertWriteEnabled();
    // Zero, negative, NaN and infinite factors are refused; the comparison is written so that NaN
    // fails it.
    if (!(factor > 0.0) || !std::isfinite(factor))
        throw OdError(eInvalidInput);
    m_widthFactor = factor;
}

void OdDbText::setRotation(double angle)
{
    assertWriteEnabled();
    m_rotation = angle;
}

void OdDbText::setOblique(double angle)
{
    assertWriteEnabled();
    m_oblique = angle;
}

void OdDbText::setNormal(const OdGeVector3d& normal)
{
    assertWriteEnabled();
    m_normal = checkedUnitNormal(normal);
}

void OdDbText::setThickness(double thickness)
{
    assertWriteEnabled();
    m_thickness = thickness;
}

void OdDbText::setHorizontalMode(OdDb::TextHorzMode mode)
{
    assertWriteEnabled();
    m_horizontal = mode;
}

void OdDbText::setVerticalMode(OdDb::TextVertMode mode)
{
    assertWriteEnabled();
    m_vertical = mode;
}

void OdDbText::setTextStyle(const OdDbObjectId& styleId)
{
    assertWriteEnabled();
    m_style = styleId;
}

OdResult OdDbText::transformBy(const OdGeMatrix3d& xform)
{
    assertWriteEnabled();
    if (!scalesUniformly(xform))
        return eCannotScaleNonUniformly;
    // The text's direction in the world, turned with the rest.
    OdGeVector3d xAxis, yAxis;
    ocsAxes(m_normal, xAxis, yAxis);
    OdGeVector3d direction = xAxis * std::cos(m_rotation) + yAxis * std::sin(m_rotation);
    OdGeVector3d normal = m_normal;
    direction.transformBy(xform);
    normal.transformBy(xform);
    normal.normalize();
    // For a mirroring matrix the normal is flipped, so the rotation below is measured in the axes
    // of the flipped plane.
    if (xform.det() < 0.0)
        normal.negate();
    ocsAxes(normal, xAxis, yAxis);
    // atan2 of the direction's components along the new axes gives the new rotation. For example,
    // with the same axes before and after, a 90° turn about the normal takes rotation 0 to π/2.
    m_rotation = std::atan2(direction.dotProduct(yAxis), direction.dotProduct(xAxis));
    m_normal = normal;
    m_position.transformBy(xform);
    m_alignment.transformBy(xform);
    m_height *= xform.scale();
    m_thickness *= xform.scale();
    return eOk;
}

OdResult OdDbText::getGeomExtents(OdGeExtents3d& extents) const
{
    // An estimate: characters about as wide as high.
    OdGeVector3d xAxis, yAxis;
    ocsAxes(m_normal, xAxis, yAxis);
    // Height 2.5, width factor 1 and "ABCD" give a box 10 long and 2.5 high; the oblique angle and
    // the alignment point play no part.
    const OdGeVector3d along = (xAxis * std::cos(m_rotation) + yAxis * std::sin(m_rotation)) *
                               (m_height * m_widthFactor * m_text.getLength());
    const OdGeVector3d up = m_normal.crossProduct(along.normal()) * m_height;
    extents = OdGeExtents3d();
    extents.addPoint(m_position)
        .addPoint(m_position + along)
        .addPoint(m_position + up)
        .addPoint(m_position + along + up);
    return eOk;
}

void OdDbText::subAppendedToDatabase(OdDbDatabase* database)
{
    OdDbEntity::subAppendedToDatabase(database);
    if (m_style.isNull() || m_style.database() != database)
        m_style = database->getTextStyleStandardId();
}

bool OdDbText::hasFiniteGeometry() const
{
    return isFinite(m_position) && isFinite(m_alignment) && std::isfinite(m_height) &&
           std::isfinite(m_rotation);
}
