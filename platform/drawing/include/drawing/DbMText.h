#pragma once
// Multi-line text: contents with format codes ("\P" a paragraph break), placed at a location
// by its attachment point.
#include "drawing/DbEntity.h"

class DRAWING_API OdDbMText : public OdDbEntity
{
    ODRX_DECLARE_MEMBERS(OdDbMText);

public:
    enum AttachmentPoint
    {
        kTopLeft = 1,
        kTopCenter = 2,
        kTopRight = 3,
        kMiddleLeft = 4,
        kMiddleCenter = 5,
        kMiddleRight = 6,
        kBottomLeft = 7,
        kBottomCenter = 8,
        kBottomRight = 9
    };

    OdGePoint3d location() const { return m_location; }
    void setLocation(const OdGePoint3d& location);
    OdString contents() const { return m_contents; }
    // Gives the number of characters stored.
    int setContents(const OdString& contents);
    // The contents without format codes, paragraph breaks as line feeds.
    OdString text() const;
    double textHeight() const { return m_textHeight; }
    // A negative height raises OdError(eInvalidInput).
    void setTextHeight(double height);
    double width() const { return m_width; }
    void setWidth(double width);
    AttachmentPoint attachment() const { return m_attachment; }
    // Values outside 1 to 9 raise OdError(eInvalidInput).
    void setAttachment(AttachmentPoint attachment);
    OdGeVector3d normal() const { return m_normal; }
    // Stored normalised; a zero vector raises OdError(eInvalidInput).
    void setNormal(const OdGeVector3d& normal);
    OdGeVector3d direction() const { return m_direction; }
    void setDirection(const OdGeVector3d& direction);
    double rotation() const;
    void setRotation(double angle);
    double lineSpacingFactor() const { return m_lineSpacing; }
    void setLineSpacingFactor(double factor);
    OdDbObjectId textStyle() const { return m_style; }
    void setTextStyle(const OdDbObjectId& styleId);

    OdResult transformBy(const OdGeMatrix3d& xform) override;
    // An estimate, as for single-line text: characters about as wide as high, lines wrapped at
    // the width when there is one, the box placed by the attachment point.
    OdResult getGeomExtents(OdGeExtents3d& extents) const override;
    void subAppendedToDatabase(OdDbDatabase* database) override;

protected:
    bool hasFiniteGeometry() const override;

private:
    OdString m_contents;
    OdGePoint3d m_location;
    OdGeVector3d m_normal = OdGeVector3d::kZAxis;
    OdGeVector3d m_direction = OdGeVector3d::kXAxis;
    double m_textHeight = 2.5;
    double m_width = 0.0;
    double m_lineSpacing = 1.0;
    AttachmentPoint m_attachment = kTopLeft;
    OdDbObjectId m_style;
};
typedef OdSmartPtr<OdDbMText> OdDbMTextPtr;
