// The bridge's error texts and its small services: formatted errors and command-line output,
// string search, string conversion, colours from RGB values.
#include <gtest/gtest.h>

#include "WriteTestSupport.h"

using namespace ddbridge_test;

// A line whose colour setter fails with a description that looks like a format.
class PercentErrorLine : public OdDbLine
{
    ODRX_DECLARE_MEMBERS(PercentErrorLine);

public:
    // The description contains format directives with no arguments, so it passes only if the text
    // is stored exactly as given rather than used as a format.
    void setColor(const OdCmColor&, bool) override { throw OdError(OdString(L"100% refused: %s %d")); }
};
ODRX_DEFINE_MEMBERS(PercentErrorLine, OdDbLine, L"TestPercentErrorLine", L"LINE")

namespace
{
TEST(BridgeErrorText, SetErrorFormatsWideStringsAndNumbers)
{
    ErrorTextGuard guard;
    // QVLDD::SetError is printf-like: %s takes a wide string and %d an integer.
    QVLDD::SetError(L"Layer %s: %d objects", L"Wände", 3);
    EXPECT_EQ(Text(QVLDD::GetError()), L"Layer Wände: 3 objects");

    // The CString overload stores its text as given, so %s stays.
    QVLDDOpenNURBS::SetError(CString(L"plain %s"));
    EXPECT_EQ(Text(QVLDDOpenNURBS::GetError()), L"plain %s");
    // An empty CString leaves an empty text, not the previous one.
    QVLDDOpenNURBS::SetError(CString());
    EXPECT_EQ(Text(QVLDDOpenNURBS::GetError()), L"");
}

TEST(BridgeErrorText, CaughtDescriptionIsStoredAsPlainTextAndSurvivesLaterSuccess)
{
    ErrorTextGuard guard;
    OdDbDatabasePtr db = NewDrawing();
    const OdCmColor red = QVLDD::GetOdCmColor(255);

    OdSmartPtr<PercentErrorLine> failing = PercentErrorLine::createObject();
    // The colour makes AddEntity call setColor, which throws. AddEntity catches the error, returns
    // 0 and leaves nothing in model space.
    EXPECT_EQ(QVLDD::AddEntity(db, OdDbEntityPtr(failing), nullptr, &red, nullptr), 0);
    EXPECT_EQ(Text(QVLDD::GetError()), L"100% refused: %s %d");
    EXPECT_TRUE(ModelSpaceIds(db).empty());

    // A success does not clear the reason of the failure before it.
    EXPECT_EQ(QVLDD::AddEntity(db, OdDbEntityPtr(OdDbLine::createObject()), nullptr, &red, nullptr), 1);
    EXPECT_EQ(Text(QVLDD::GetError()), L"100% refused: %s %d");
}

TEST(BridgeErrorText, ReturnedCopyIsIndependentOfTheStoredText)
{
    // The guard starts with "first" as the stored text.
    ErrorTextGuard guard(L"first");
    // GetError hands back a copy; appending to it must not change the stored text.
    CString copy = QVLDDOpenNURBS::GetError();
    copy += L" changed";
    EXPECT_EQ(Text(QVLDDOpenNURBS::GetError()), L"first");
}

TEST(CommandLineOutput, PrintWritesTheFormattedTextOnceAsItIs)
{
    // The scripted user IO keeps each written string, so the output can be checked one entry at a
    // time.
    OdDbScriptedUserIOPtr io = OdDbScriptedUserIO::createObject();
    // The arguments are substituted once, and the result is written without being formatted again.
    QVLDD::Print(io, L"Successfully imported %d objects from %s\n", 12, L"Lager ø20.igs");
    // Formatting turns %% into a single %, as the second output shows.
    QVLDD::Print(io, L"100%%");
    // Each Print call adds exactly one output entry.
    ASSERT_EQ(io->outputs().length(), 2u);
    EXPECT_EQ(Text(io->outputs()[0]), L"Successfully imported 12 objects from Lager ø20.igs\n");
    EXPECT_EQ(Text(io->outputs()[1]), L"100%");
}

TEST(CommandLineOutput, PrintWithoutUserIORaisesTheSdkError)
{
    // A null user IO is not ignored: the call throws OdError.
    EXPECT_THROW(QVLDD::Print(nullptr, L"text"), OdError);
}

TEST(StringHelpers, ContainsFindsTheFirstExactMatch)
{
    CStringArray names;
    names.Add(CString(L"Walls"));
    names.Add(CString(L"Doors"));
    // "Doors" appears twice, so "first match" means index 1, not 2.
    names.Add(CString(L"Doors"));
    struct Case
    {
        const wchar_t* text;
        int index;
    } cases[] = {{L"Walls", 0}, {L"Doors", 1}, {L"doors", -1}, {L"", -1}, {L"Door", -1}};
    for (const Case& c : cases)
        EXPECT_EQ(QVLDD::Contains(names, CString(c.text)), c.index) << c.text;
    EXPECT_EQ(QVLDD::Contains(CStringArray(), CString(L"Walls")), -1);
}

TEST(StringHelpers, GetCStringKeepsEveryCharacter)
{
    // Characters outside ASCII must come through unchanged.
    EXPECT_EQ(Text(QVLDD::GetCString(OdString(L"Größe 50% ∅"))), L"Größe 50% ∅");
    EXPECT_EQ(Text(QVLDD::GetCString(OdString("narrow text"))), L"narrow text");
    EXPECT_EQ(QVLDD::GetCString(OdString()).GetLength(), 0);
}

TEST(Colours, RgbValueBecomesAColourAndZeroMeansIndexSeven)
{
    struct Case
    {
        unsigned long rgb;
        OdCmEntityColor::ColorMethod method;
        int red, green, blue;
    } cases[] = {
        {255, OdCmEntityColor::kByColor, 255, 0, 0},
        {0x00FF00, OdCmEntityColor::kByColor, 0, 255, 0},
        {16711680, OdCmEntityColor::kByColor, 0, 0, 255},
        {0x123456, OdCmEntityColor::kByColor, 0x56, 0x34, 0x12},
        // The top byte is no colour: what remains is black, not "no colour".
        {16777216, OdCmEntityColor::kByColor, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        const OdCmColor colour = QVLDD::GetOdCmColor(c.rgb);
        EXPECT_EQ(colour.colorMethod(), c.method) << c.rgb;
        EXPECT_EQ(colour.red(), c.red) << c.rgb;
        EXPECT_EQ(colour.green(), c.green) << c.rgb;
        EXPECT_EQ(colour.blue(), c.blue) << c.rgb;
    }
    // Zero alone is special: it gives colour index 7 rather than black by RGB.
    const OdCmColor none = QVLDD::GetOdCmColor(0);
    EXPECT_EQ(none.colorMethod(), OdCmEntityColor::kByACI);
    EXPECT_EQ(none.colorIndex(), 7);
}
} // namespace
