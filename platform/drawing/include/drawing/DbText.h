/*
 * The text entity keeps each property as a plain field behind a getter and setter pair, with its
 * default given where the field is declared. The transformBy and getGeomExtents overrides work
 * from these same fields. The horizontal and vertical modes are separate fields, so any pair of
 * them can be stored together.
 */
#pragma once
// Single-line text. Position, alignment point and rotation are in world coordinates about the
// normal; angles are radians.
#include "drawing/DbEntity.h"

namespace OdDb
{
// Each mode has an explicit number, so inserting or reordering members must keep those values. A
// new text starts as kTextLeft with kTextBase.
enum TextHorzMode
{
    kTextLeft = 0,
    kTextCenter = 1,
    kTextRight = 2,
    kTextAlign = 3,
    kTextMid = 4,
    kTextFit = 5
};
enum TextVertMode
{
    kTextBase = 0,
    kTextBottom = 1,
    kTextVertMid = 2,
    kTextTop = 3
};
} // namespace OdDb

class DRAWING_API OdDbText : public OdDbEntity
{
    ODRX_DECLARE_MEMBERS(OdDbText);

public:
    OdString textString() const { return m_text; }
    void setTextString(const OdString& text);
    OdGePoint3d position() const { return m_position; }
    void setPosition(const OdGePoint3d& position);
    OdGePoint3d alignmentPoint() const { return m_alignment; }
    void setAlignmentPoint(const OdGePoint3d& point);
    // A new text is 2.5 units high.
    double height() const { return m_height; }
    // A negative height raises OdError(eInvalidInput).
    void setHeight(double height);
    double widthFactor() const { return m_widthFactor; }
    void setWidthFactor(double factor);
    double rotation() const { return m_rotation; }
    void setRotation(double angle);
    double oblique() const { return m_oblique; }
    void setOblique(double angle);
    OdGeVector3d normal() const { return m_normal; }
    // Stored normalised; a zero vector raises OdError(eInvalidInput).
    void setNormal(const OdGeVector3d& normal);
    double thickness() const { return m_thickness; }
    void setThickness(double thickness);
    OdDb::TextHorzMode horizontalMode() const { return m_horizontal; }
    void setHorizontalMode(OdDb::TextHorzMode mode);
    OdDb::TextVertMode verticalMode() const { return m_vertical; }
    void setVerticalMode(OdDb::TextVertMode mode);
    OdDbObjectId textStyle() const { return m_style; }
    // Only an object id is kept here, not the style record itself.
    void setTextStyle(const OdDbObjectId& styleId);

    OdResult transformBy(const OdGeMatrix3d& xform) override;
    OdResult getGeomExtents(OdGeExtents3d& extents) const override;
    void subAppendedToDatabase(OdDbDatabase* database) override;

protected:
    bool hasFiniteGeometry() const override;

private:
    OdString m_text;
    OdGePoint3d m_position;
    OdGePoint3d m_alignment;
    // The default normal is kZAxis, so a new text lies in the world XY plane until setNormal
    // changes it.
    OdGeVector3d m_normal = OdGeVector3d::kZAxis;
    double m_height = 2.5;
    // A factor of 1.0 leaves widths unscaled, and rotation and oblique both start at 0 radians.
    double m_widthFactor = 1.0;
    double m_rotation = 0.0;
    double m_oblique = 0.0;
    double m_thickness = 0.0;
    OdDb::TextHorzMode m_horizontal = OdDb::kTextLeft;
    OdDb::TextVertMode m_vertical = OdDb::kTextBase;
    // This id stays default-constructed until setTextStyle stores a record id.
    OdDbObjectId m_style;
};
typedef OdSmartPtr<OdDbText> OdDbTextPtr;
