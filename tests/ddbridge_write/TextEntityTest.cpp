// openNURBS text annotations as single-line and multi-line text entities.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>

#include "WriteTestSupport.h"

using ddbridge_test::ErrorTextGuard;

namespace
{
// One annotation, given to both annotation classes alike.
struct Annotation
{
    // Text placed in both classes unchanged, including any percent signs.
    std::wstring text;
    double height = 2.5;
    // When false, point 0 is never set, so converters see the entity's default point.
    bool hasPoint = true;
    ON_2dPoint point{10.0, 20.0};
    ON_Plane plane;
};

// Builds either annotation class from the same values, so one check can run against both.
template <class TextEntity> TextEntity Make(const Annotation& a)
{
    TextEntity entity;
    entity.SetUserText(a.text.c_str());
    // Set directly: the newer class's setter passes over heights it finds too small.
    if constexpr (std::is_same_v<TextEntity, ON_TextEntity2>)
        entity.m_textheight = a.height;
    else
        entity.SetHeight(a.height);
    // The plane is set before point 0, and point 0 is set only when the annotation asks for it.
    entity.SetPlane(a.plane);
    if (a.hasPoint)
        entity.SetPoint(0, a.point);
    return entity;
}

// Runs a check once with an ON_TextEntity and once with an ON_TextEntity2.
void ForBothClasses(
    const std::function<void(const char*,
                             const std::function<int(const Annotation&, OdDbMTextPtr, CString)>&)>& check)
{
    // Each lambda builds a fresh temporary entity with Make and hands it to that class's
    // converter, returning the converter's 1 or 0.
    check("ON_TextEntity", [](const Annotation& a, OdDbMTextPtr m, CString font)
          { return QVLDDOpenNURBS::ON_TextEntity_To_OdDbMText(Make<ON_TextEntity>(a), m, font); });
    check("ON_TextEntity2", [](const Annotation& a, OdDbMTextPtr m, CString font)
          { return QVLDDOpenNURBS::ON_TextEntity2_To_OdDbMText(Make<ON_TextEntity2>(a), m, font); });
}

// Counts entities by walking model space's iterator to its end; the drawing must still have a
// model space to open.
int ModelSpaceCount(const OdDbDatabasePtr& db)
{
    OdDbBlockTableRecordPtr modelSpace = db->getModelSpaceId().safeOpenObject();
    int count = 0;
    for (OdDbObjectIteratorPtr it = modelSpace->newIterator(); !it->done(); it->step())
        ++count;
    return count;
}

// Refuses every modification of model space.
class ModelSpaceRefusal : public OdDbDatabaseReactor
{
public:
    explicit ModelSpaceRefusal(const OdDbObjectId& modelSpaceId) : m_modelSpaceId(modelSpaceId) {}
    // Called whenever an object of the watched drawing is opened for write; throwing here makes
    // any append into model space fail with this message while the reactor is registered.
    void objectOpenedForModify(const OdDbDatabase*, const OdDbObject* object) override
    {
        if (object->objectId() == m_modelSpaceId)
            throw OdError(L"Model space is locked");
    }

private:
    OdDbObjectId m_modelSpaceId;
};
} // namespace

TEST(TextToMText, LineFeedsBecomeParagraphsAndTheLocationMovesDownPerLine)
{
    // Every line feed moves the location down by 1.5 times the height: with height 2.5, one break
    // gives 20 - 3.75 = 16.25 and two give 12.5, and with no point the start is the origin, so
    // -3.75. A lone or trailing "\r" adds no paragraph, and a non-empty font adds a leading \F...;
    // code even for empty text.
    struct Case
    {
        const wchar_t* text;
        const wchar_t* font;
        bool hasPoint;
        const wchar_t* contents;
        OdGePoint3d location;
    } const cases[] = {
        {L"A\nB", L"Sans", true, L"\\FSans;A\\PB", {10, 16.25, 0}},
        {L"A\nB", L"", true, L"A\\PB", {10, 16.25, 0}},
        {L"A\r\nB", L"", true, L"A\\PB", {10, 16.25, 0}},
        {L"A\n\nB\r", L"", true, L"A\\P\\PB", {10, 12.5, 0}},
        {L"One line", L"", true, L"One line", {10, 20, 0}},
        {L"A\nB", L"", false, L"A\\PB", {0, -3.75, 0}},
        {L"", L"Sans", true, L"\\FSans;", {10, 20, 0}},
        {L"", L"", true, L"", {10, 20, 0}},
        {L"50%s\n%d", L"F%s", true, L"\\FF%s;50%s\\P%d", {10, 16.25, 0}},
    };
    ForBothClasses(
        [&](const char* className, const auto& convert)
        {
            for (const Case& c : cases)
            {
                // The pointer difference gives the case's index, so a failure names its row.
                SCOPED_TRACE(std::string(className) + " case " + std::to_string(&c - cases));
                Annotation a;
                a.text = c.text;
                a.hasPoint = c.hasPoint;
                // The plane does not enter the location.
                a.plane = ON_Plane(ON_3dPoint(100, 200, 300), ON_3dVector(1, 0, 0));
                OdDbMTextPtr mtext = OdDbMText::createObject();
                ASSERT_EQ(convert(a, mtext, CString(c.font)), 1);
                EXPECT_EQ(mtext->contents(), c.contents);
                EXPECT_EQ(mtext->location(), c.location);
                // Height comes from the annotation's default of 2.5, and the attachment below is
                // bottom-left for every case.
                EXPECT_DOUBLE_EQ(mtext->textHeight(), 2.5);
                EXPECT_EQ(mtext->attachment(), OdDbMText::kBottomLeft);
            }
        });
}

TEST(TextToMText, RefusedHeightIsCaughtWithItsDescription)
{
    ErrorTextGuard guard;
    Annotation a;
    a.text = L"A";
    // A negative height makes the SDK refuse; the converter catches that and returns 0 rather than
    // letting it escape.
    a.height = -1.0;
    OdDbMTextPtr mtext = OdDbMText::createObject();
    EXPECT_EQ(QVLDDOpenNURBS::ON_TextEntity_To_OdDbMText(Make<ON_TextEntity>(a), mtext, L""), 0);
    // The stored error text is the SDK's own description of eInvalidInput, copied unchanged.
    EXPECT_EQ(QVLDDOpenNURBS::GetError(), OdError(eInvalidInput).description().c_str());
}

TEST(TextToText, TakesTextOriginNormalAndHeight)
{
    Annotation a;
    a.text = L"Label 100%s";
    a.height = 4.0;
    a.plane.origin = ON_3dPoint(5, 6, 7);
    a.plane.xaxis = ON_3dVector(0, 1, 0);
    a.plane.yaxis = ON_3dVector(-1, 0, 0);
    // The axes are set field by field without normalising: a z axis of length 2 must still give
    // the unit normal (0,0,1).
    a.plane.zaxis = ON_3dVector(0, 0, 2);
    const auto check = [](OdDbTextPtr text)
    {
        EXPECT_EQ(text->textString(), L"Label 100%s");
        EXPECT_EQ(text->position(), OdGePoint3d(5, 6, 7));
        EXPECT_EQ(text->normal(), OdGeVector3d(0, 0, 1));
        EXPECT_DOUBLE_EQ(text->height(), 4.0);
        // The plane's x axis has no effect; the rest keeps the new entity's values.
        EXPECT_EQ(text->rotation(), 0.0);
        EXPECT_EQ(text->widthFactor(), 1.0);
        EXPECT_EQ(text->horizontalMode(), OdDb::kTextLeft);
    };
    OdDbTextPtr text = OdDbText::createObject();
    ASSERT_EQ(QVLDDOpenNURBS::ON_TextEntity_To_OdDbText(Make<ON_TextEntity>(a), text), 1);
    check(text);
    OdDbTextPtr text2 = OdDbText::createObject();
    ASSERT_EQ(QVLDDOpenNURBS::ON_TextEntity2_To_OdDbText(Make<ON_TextEntity2>(a), text2), 1);
    check(text2);
}

TEST(TextToText, ZeroNormalIsCaughtAfterTheTextAndPositionWereSet)
{
    ErrorTextGuard guard;
    Annotation a;
    a.text = L"Flat";
    a.plane.origin = ON_3dPoint(1, 2, 3);
    // A zero z axis gives no valid normal; the setter refuses it and the converter returns 0.
    a.plane.zaxis = ON_3dVector(0, 0, 0);
    OdDbTextPtr text = OdDbText::createObject();
    EXPECT_EQ(QVLDDOpenNURBS::ON_TextEntity2_To_OdDbText(Make<ON_TextEntity2>(a), text), 0);
    EXPECT_EQ(QVLDDOpenNURBS::GetError(), OdError(eInvalidInput).description().c_str());
    // Text and position were set before the normal failed and stay on the entity, so a failed
    // conversion can leave it partly filled.
    EXPECT_EQ(text->textString(), L"Flat");
    EXPECT_EQ(text->position(), OdGePoint3d(1, 2, 3));
}

namespace
{
using AddText = std::function<int(const OdDbDatabasePtr&, const Annotation&, const CString*, const OdCmColor*,
                                  OdDbObjectId*)>;

// Pairs a name with an adder for each annotation class, so the add tests loop over both.
const std::pair<const char*, AddText> kAddOperations[] = {
    {"AddTextEntity", [](const OdDbDatabasePtr& db, const Annotation& a, const CString* layer,
                         const OdCmColor* colour, OdDbObjectId* id)
     { return QVLDDOpenNURBS::AddTextEntity(db, Make<ON_TextEntity>(a), layer, colour, id); }},
    {"AddTextEntity2", [](const OdDbDatabasePtr& db, const Annotation& a, const CString* layer,
                          const OdCmColor* colour, OdDbObjectId* id)
     { return QVLDDOpenNURBS::AddTextEntity2(db, Make<ON_TextEntity2>(a), layer, colour, id); }},
};
} // namespace

TEST(AddTextEntity, AppendsOneTextWithOrWithoutLayerColourAndId)
{
    for (const auto& [name, add] : kAddOperations)
    {
        SCOPED_TRACE(name);
        OdDbDatabasePtr db = ddbridge_test::NewDrawing();
        Annotation a;
        a.text = L"Plain";
        // Layer, colour and id may all be null.
        ASSERT_EQ(add(db, a, nullptr, nullptr, nullptr), 1);
        EXPECT_EQ(ModelSpaceCount(db), 1);

        const CString layer(L"Notes");
        // Colour index 255 is turned into an OdCmColor; the text's entity colour must match that
        // colour's entityColor.
        const OdCmColor colour = QVLDD::GetOdCmColor(255);
        OdDbObjectId id;
        a.text = L"Coloured";
        ASSERT_EQ(add(db, a, &layer, &colour, &id), 1);
        EXPECT_EQ(ModelSpaceCount(db), 2);
        OdDbTextPtr text = id.safeOpenObject();
        EXPECT_EQ(text->textString(), L"Coloured");
        EXPECT_EQ(text->layer(), L"Notes");
        EXPECT_EQ(text->entityColor(), colour.entityColor());
    }
}

TEST(AddTextEntity, FailuresAppendNothingAndLeaveTheirReason)
{
    ErrorTextGuard guard;
    for (const auto& [name, add] : kAddOperations)
    {
        SCOPED_TRACE(name);
        OdDbDatabasePtr db = ddbridge_test::NewDrawing();
        Annotation a;
        a.text = L"Refused";

        // The append fails: the reason is QVLDD's, copied.
        ModelSpaceRefusal refusal(db->getModelSpaceId());
        // The reactor lives on the stack and is removed again before the next steps, so the
        // drawing holds no pointer to it once the local ends.
        db->addReactor(&refusal);
        OdDbObjectId id;
        EXPECT_EQ(add(db, a, nullptr, nullptr, &id), 0);
        db->removeReactor(&refusal);
        // On failure the id pointer is left null.
        EXPECT_TRUE(id.isNull());
        EXPECT_EQ(QVLDD::GetError(), L"Model space is locked");
        EXPECT_EQ(QVLDDOpenNURBS::GetError(), L"Model space is locked");

        // A text that cannot be filled is not appended half-made.
        a.height = -2.0;
        EXPECT_EQ(add(db, a, nullptr, nullptr, nullptr), 0);
        EXPECT_EQ(QVLDDOpenNURBS::GetError(), OdError(eInvalidInput).description().c_str());
        EXPECT_EQ(ModelSpaceCount(db), 0);

        // Without the text class registered its factory refuses.
        OdDbText::rxUninit();
        a.height = 1.0;
        const int result = add(db, a, nullptr, nullptr, nullptr);
        OdDbText::rxInit();
        EXPECT_EQ(result, 0);
        EXPECT_EQ(QVLDDOpenNURBS::GetError(), OdError(eNotInitializedYet).description().c_str());
        EXPECT_EQ(ModelSpaceCount(db), 0);
    }
}
