#pragma once
// Annotations of the newer class: a plane, definition points in its coordinates, user text,
// text height and the index of a font (or dimension style).
#include "opennurbs/ON.h"
#include "opennurbs/Object.h"
#include "opennurbs/Plane.h"
#include "opennurbs/PointArrays.h"
#include "opennurbs/wString.h"

class ON_CLASS ON_Annotation2 : public ON_Geometry
{
public:
    ON::eAnnotationType m_type = ON::dtNothing;
    ON::eTextDisplayMode m_textdisplaymode = ON::dtAboveLine;
    ON_Plane m_plane;         // world XY
    ON_2dPointArray m_points; // definition points, plane coordinates
    ON_wString m_usertext;
    bool m_userpositionedtext = false;
    int m_index = 0; // font index of a text, dimension style otherwise
    double m_textheight = 1.0;
    unsigned int m_justification = 0;

    // Back to the reset state: world XY plane, no points, empty user text, height 1.0, type
    // dtNothing, index 0.
    void Create();
    void Destroy() { Create(); }

    bool IsValid(ON_TextLog* text_log = nullptr) const override;
    int Dimension() const override { return 3; }
    ON_BoundingBox BoundingBox() const override;

    ON::eAnnotationType Type() const { return m_type; }
    void SetType(ON::eAnnotationType type) { m_type = type; }
    const ON_wString& UserText() const { return m_usertext; }
    void SetUserText(const wchar_t* text) { m_usertext = text; }
    const ON_Plane& Plane() const { return m_plane; }
    void SetPlane(const ON_Plane& plane) { m_plane = plane; }
    int PointCount() const { return m_points.Count(); }
    // Definition point i; (0, 0) when there is none.
    ON_2dPoint Point(int i) const;
    // Sets point i, appending (0, 0) points up to it as needed; false for i < 0.
    bool SetPoint(int i, const ON_2dPoint& point);
    double Height() const { return m_textheight; }
    // Heights not above ON_SQRT_EPSILON (and invalid ones) are ignored.
    void SetHeight(double height);
    int Index() const { return m_index; }
    void SetIndex(int index) { m_index = index; }
    unsigned int Justification() const { return m_justification; }
    void SetJustification(unsigned int justification) { m_justification = justification; }
};

class ON_CLASS ON_TextEntity2 : public ON_Annotation2
{
public:
    ON_TextEntity2() { m_type = ON::dtTextBlock; }

    int FontIndex() const { return m_index; }
    void SetFontIndex(int index) { m_index = index; }
};
