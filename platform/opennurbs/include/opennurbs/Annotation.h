#pragma once
// Annotations of the older class: a plane, definition points in its coordinates and texts.
#include "opennurbs/ON.h"
#include "opennurbs/Object.h"
#include "opennurbs/Plane.h"
#include "opennurbs/PointArrays.h"
#include "opennurbs/wString.h"

class ON_CLASS ON_Annotation : public ON_Geometry
{
public:
    ON::eAnnotationType m_type = ON::dtNothing;
    ON::eTextDisplayMode m_textdisplaymode = ON::dtAboveLine;
    ON_Plane m_plane;         // world XY
    ON_2dPointArray m_points; // definition points, plane coordinates
    ON_wString m_usertext;
    ON_wString m_defaulttext;
    bool m_userpositionedtext = false;

    // Back to the reset state: world XY plane, no points, empty user and default texts,
    // type dtNothing.
    void Create();
    void Destroy() { Create(); }

    bool IsValid(ON_TextLog* text_log = nullptr) const override;
    int Dimension() const override { return 3; }
    ON_BoundingBox BoundingBox() const override;

    ON::eAnnotationType Type() const { return m_type; }
    void SetType(ON::eAnnotationType type) { m_type = type; }
    const ON_wString& UserText() const { return m_usertext; }
    void SetUserText(const wchar_t* text) { m_usertext = text; }
    const ON_wString& DefaultText() const { return m_defaulttext; }
    void SetDefaultText(const wchar_t* text) { m_defaulttext = text; }
    const ON_Plane& Plane() const { return m_plane; }
    void SetPlane(const ON_Plane& plane) { m_plane = plane; }
    int PointCount() const { return m_points.Count(); }
    // Definition point i; (0, 0) when there is none.
    ON_2dPoint Point(int i) const;
    // Sets point i, appending (0, 0) points up to it as needed; false for i < 0.
    bool SetPoint(int i, const ON_2dPoint& point);
};

class ON_CLASS ON_TextEntity : public ON_Annotation
{
public:
    int m_fontweight = 400;
    double m_height = 20.0;
    ON_wString m_facename;

    ON_TextEntity() { m_type = ON::dtTextBlock; }

    double Height() const { return m_height; }
    void SetHeight(double height) { m_height = height; }
    int FontWeight() const { return m_fontweight; }
    void SetFontWeight(int weight) { m_fontweight = weight; }
    const ON_wString& FaceName() const { return m_facename; }
    void SetFaceName(const wchar_t* name) { m_facename = name; }
};
