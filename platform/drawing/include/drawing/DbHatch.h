#pragma once
// A hatch: boundary loops (polylines with bulges) in its object coordinate system at an
// elevation, filled with a pattern of line families or solid.
#include "drawing/DbEntity.h"
#include "drawing/GePoint2d.h"

// One line family of a pattern: lines at an angle through a base point, repeated by an offset,
// dashed by the dash lengths (positive draws, negative skips, zero is a dot).
struct OdHatchPatternLine
{
    double m_dLineAngle = 0.0;
    OdGePoint2d m_basePoint;
    OdGeVector2d m_patternOffset;
    OdGeDoubleArray m_dashes;
};
typedef OdArray<OdHatchPatternLine> OdHatchPattern;

class DRAWING_API OdDbHatch : public OdDbEntity
{
    ODRX_DECLARE_MEMBERS(OdDbHatch);

public:
    enum HatchPatternType
    {
        kUserDefined = 0,
        kPreDefined = 1,
        kCustomDefined = 2
    };
    enum HatchStyle
    {
        kNormal = 0,
        kOuter = 1,
        kIgnore = 2
    };
    enum HatchLoopType
    {
        kDefault = 0,
        kExternal = 1,
        kPolyline = 2,
        kDerived = 4,
        kTextbox = 8,
        kOutermost = 0x10
    };

    // A loop of vertices joined by straight or (with bulges) arc segments, closed back to its
    // first vertex. Bulges are empty or one per vertex. Fewer than two vertices, or bulges of
    // another count, raise OdError(eInvalidInput).
    void appendLoop(OdInt32 loopType, const OdGePoint2dArray& vertices, const OdGeDoubleArray& bulges);
    int numLoops() const { return static_cast<int>(m_loops.length()); }
    OdInt32 loopTypeAt(int index) const;
    void getLoopAt(int index, OdInt32& loopType, OdGePoint2dArray& vertices, OdGeDoubleArray& bulges) const;
    void removeLoopAt(int index);

    // Predefined patterns: "SOLID", "LINE", "ANSI31", "ANSI37", "NET"; user-defined patterns are
    // lines at the pattern angle, the pattern space apart, crossed when double. An unknown
    // predefined name raises OdError(eInvalidInput).
    void setPattern(HatchPatternType type, const OdString& name);
    // A pattern of its own: the lines as given, before angle and scale are applied.
    void setPattern(HatchPatternType type, const OdString& name, double angle, double scale,
                    const OdHatchPattern& pattern);
    HatchPatternType patternType() const { return m_patternType; }
    OdString patternName() const { return m_patternName; }
    double patternAngle() const { return m_patternAngle; }
    void setPatternAngle(double angle);
    // Scale and space must be positive, else OdError(eInvalidInput).
    double patternScale() const { return m_patternScale; }
    void setPatternScale(double scale);
    double patternSpace() const { return m_patternSpace; }
    void setPatternSpace(double space);
    bool patternDouble() const { return m_patternDouble; }
    void setPatternDouble(bool isDouble);
    bool isSolidFill() const;
    // The pattern's lines with angle and scale applied, as drawing files hold them.
    int numPatternDefinitions() const { return static_cast<int>(m_definition.length()); }
    void getPatternDefinitionAt(int index, double& angle, double& baseX, double& baseY, double& offsetX,
                                double& offsetY, OdGeDoubleArray& dashes) const;

    HatchStyle hatchStyle() const { return m_style; }
    void setHatchStyle(HatchStyle style);
    double elevation() const { return m_elevation; }
    void setElevation(double elevation);
    OdGeVector3d normal() const { return m_normal; }
    // Stored normalised; a zero vector raises OdError(eInvalidInput).
    void setNormal(const OdGeVector3d& normal);
    bool associative() const { return m_associative; }
    void setAssociative(bool associative);

    // The pattern's line segments inside the boundary (even-odd across all loops); a solid
    // fill gives eNotApplicable, so does a pattern too dense to draw (over a million lines).
    OdResult explode(OdRxObjectPtrArray& entitySet) const override;
    OdResult transformBy(const OdGeMatrix3d& xform) override;
    OdResult getGeomExtents(OdGeExtents3d& extents) const override;

protected:
    bool hasFiniteGeometry() const override;

private:
    struct Loop
    {
        OdInt32 type = kDefault;
        OdGePoint2dArray vertices;
        OdGeDoubleArray bulges;
        bool operator==(const Loop& other) const
        {
            return type == other.type && vertices == other.vertices && bulges == other.bulges;
        }
    };
    void rebuildDefinition();

    OdArray<Loop> m_loops;
    OdHatchPattern m_basePattern;
    OdHatchPattern m_definition;
    OdString m_patternName = L"SOLID";
    HatchPatternType m_patternType = kPreDefined;
    double m_patternAngle = 0.0;
    double m_patternScale = 1.0;
    double m_patternSpace = 1.0;
    bool m_patternDouble = false;
    bool m_associative = false;
    HatchStyle m_style = kNormal;
    double m_elevation = 0.0;
    OdGeVector3d m_normal = OdGeVector3d::kZAxis;
};
typedef OdSmartPtr<OdDbHatch> OdDbHatchPtr;
