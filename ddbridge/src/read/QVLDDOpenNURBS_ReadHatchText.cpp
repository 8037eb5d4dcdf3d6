// Hatches as the lines of their pattern, and single-line texts as openNURBS text entities.
#include <cmath>

#include "DrawingSdk.h"
#include "QVLDD.h"
#include "QVLDDOpenNURBS.h"
#include "QVLDDOpenNURBS_ReadSupport.h"

using namespace ddbridge_read;

int QVLDDOpenNURBS::OdDbHatch_To_ON_LineCurve(OdSmartPtr<OdDbHatch> entity,
                                              ON_ClassArray<ON_LineCurve>& curves,
                                              ON_3dmObjectAttributes* attributes)
{
    return ddbridge::GuardedOpenNURBS(
        [&] {
            return ExplodeToLineCurves(entity.get(), L"Unable to explode HATCH object", curves, false,
                                       attributes);
        });
}

int QVLDDOpenNURBS::OdDbHatch_To_ON_Line(OdSmartPtr<OdDbHatch> entity, ON_ClassArray<ON_Line>& lines,
                                         ON_3dmObjectAttributes* attributes)
{
    ON_ClassArray<ON_LineCurve> local;
    if (!OdDbHatch_To_ON_LineCurve(entity, local, attributes))
        return 0;
    CopyLines(local, lines);
    return 1;
}

namespace
{
// The text's plane: through its insertion point, z along its normal, and the x axis (the
// reading direction) turned by the text's rotation from the x axis the drawing derives from
// the normal.
ON_Plane TextPlane(const OdDbText& text)
{
    ON_Plane plane(QVLDDOpenNURBS::GetON_3dPoint(text.position()),
                   QVLDDOpenNURBS::GetON_3dVector(text.normal()));
    const double rotation = text.rotation();
    if (rotation != 0.0 && std::isfinite(rotation))
    {
        const double c = std::cos(rotation), s = std::sin(rotation);
        const ON_3dVector x = plane.xaxis * c + plane.yaxis * s;
        const ON_3dVector y = plane.yaxis * c - plane.xaxis * s;
        plane.xaxis = x;
        plane.yaxis = y;
        plane.UpdateEquation();
    }
    return plane;
}

ON_wString UserTextOf(const OdDbText& text)
{
    return ON_wString(QVLDD::GetCString(text.textString()).GetString());
}
} // namespace

int QVLDDOpenNURBS::OdDbText_To_ON_TextEntity(OdSmartPtr<OdDbText> entity, ON_TextEntity& result,
                                              ON_3dmObjectAttributes* attributes)
{
    return ddbridge::GuardedOpenNURBS(
        [&]
        {
            result.Create();
            result.SetUserText(UserTextOf(*entity));
            result.SetHeight(entity->height());
            result.SetPlane(TextPlane(*entity));
            FillAttributes(entity, attributes);
            return 1;
        });
}

int QVLDDOpenNURBS::OdDbText_To_ON_TextEntity2(OdSmartPtr<OdDbText> entity, ON_TextEntity2& result,
                                               ON_3dmObjectAttributes* attributes)
{
    return ddbridge::GuardedOpenNURBS(
        [&]
        {
            result.Create();
            result.SetUserText(UserTextOf(*entity));
            result.SetHeight(entity->height()); // openNURBS keeps 1.0 for a height of 0
            result.SetPlane(TextPlane(*entity));
            FillAttributes(entity, attributes);
            return 1;
        });
}
