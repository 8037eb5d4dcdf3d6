// openNURBS text annotations as single-line and multi-line text entities, and single-line texts
// added to model space. Both annotation classes offer the same items (user text, plane,
// definition points, height), so each conversion is written once for either.
#include "DrawingSdk.h"
#include "common/BridgeErrors.h"
#include "NewEntityAppender.h"
#include "QVLDDOpenNURBS.h"
#include "framework/WideFormat.h"

namespace
{
template <class Annotation> int FillText(const Annotation& text, const OdDbTextPtr& entity)
{
    return ddbridge::GuardedOpenNURBS(
        [&]
        {
            entity->setTextString(OdString(text.UserText().str()));
            entity->setPosition(QVLDDOpenNURBS::GetOdGePoint3d(text.Plane().origin));
            // The plane's z axis as it is; the entity keeps its own length rules.
            entity->setNormal(QVLDDOpenNURBS::GetOdGeVector3d(text.Plane().zaxis));
            entity->setHeight(text.Height());
            return 1;
        });
}

// Line feeds become paragraph codes and carriage returns go; the font switch leads when a font
// is given. The number of line feeds is returned in lineCount.
CString MTextContents(const ON_wString& userText, const CString& font, int& lineCount)
{
    CString text(userText.str());
    lineCount = 0;
    for (int i = 0; i < text.GetLength(); ++i)
        if (text[i] == L'\n')
            ++lineCount;
    text.Replace(L"\n", L"\\P");
    text.Replace(L"\r", L"");
    if (font.IsEmpty())
        return text;
    return CString(framework::FormatWide(L"\\F%s;%s", font.GetString(), text.GetString()));
}

template <class Annotation>
int FillMText(const Annotation& text, const OdDbMTextPtr& entity, const CString& font)
{
    return ddbridge::GuardedOpenNURBS(
        [&]
        {
            int lineCount = 0;
            const CString contents = MTextContents(text.UserText(), font, lineCount);
            const double height = text.Height();
            // The first definition point, in the plane's own coordinates taken as world ones, moved
            // down so that the bottom-left attachment leaves the first line where the point is.
            const ON_2dPoint point = text.Point(0);
            const OdGePoint3d location(point.x, point.y - 1.5 * height * lineCount, 0.0);
            entity->setLocation(location);
            entity->setContents(OdString(contents.str()));
            entity->setTextHeight(height);
            entity->setAttachment(OdDbMText::kBottomLeft);
            return 1;
        });
}
} // namespace

int QVLDDOpenNURBS::ON_TextEntity_To_OdDbText(const ON_TextEntity& text, OdSmartPtr<OdDbText> entity)
{
    return FillText(text, entity);
}

int QVLDDOpenNURBS::ON_TextEntity2_To_OdDbText(const ON_TextEntity2& text, OdSmartPtr<OdDbText> entity)
{
    return FillText(text, entity);
}

int QVLDDOpenNURBS::ON_TextEntity_To_OdDbMText(const ON_TextEntity& text, OdSmartPtr<OdDbMText> entity,
                                               CString font)
{
    return FillMText(text, entity, font);
}

int QVLDDOpenNURBS::ON_TextEntity2_To_OdDbMText(const ON_TextEntity2& text, OdSmartPtr<OdDbMText> entity,
                                                CString font)
{
    return FillMText(text, entity, font);
}

int QVLDDOpenNURBS::AddTextEntity(OdSmartPtr<OdDbDatabase> db, const ON_TextEntity& text,
                                  const CString* layer, const OdCmColor* colour, OdDbObjectId* id)
{
    return ddbridge::AppendNewEntity<OdDbText>(
        db, [&](const OdDbTextPtr& entity) { return ON_TextEntity_To_OdDbText(text, entity); }, layer, colour,
        id);
}

int QVLDDOpenNURBS::AddTextEntity2(OdSmartPtr<OdDbDatabase> db, const ON_TextEntity2& text,
                                   const CString* layer, const OdCmColor* colour, OdDbObjectId* id)
{
    return ddbridge::AppendNewEntity<OdDbText>(
        db, [&](const OdDbTextPtr& entity) { return ON_TextEntity2_To_OdDbText(text, entity); }, layer,
        colour, id);
}
