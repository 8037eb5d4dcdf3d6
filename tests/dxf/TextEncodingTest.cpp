// Text beyond ASCII: written in Windows-1252 (the code page the file names) with \U+XXXX for the
// rest, and read in the code page a file names, UTF-8 for R2007 and later.
#include <gtest/gtest.h>

#include "EveryKindDrawing.h"
#include "dxf/DxfFile.h"

namespace
{
// Assumes the file read back holds at least one model space entity and that the first one is a
// text.
OdString textOfFirstEntity(const dxf::OpenResult& opened)
{
    OdDbBlockTableRecordPtr modelSpace = opened.database->getModelSpaceId().safeOpenObject();
    OdDbTextPtr text = modelSpace->entityIds().at(0).safeOpenObject();
    return text->textString();
}

TEST(DxfText, WrittenTextReadsBackAsItWas)
{
    // The cases cover ASCII, Latin-1 letters, the Windows-1252 range, scripts outside that page,
    // characters beyond the Basic Multilingual Plane, control characters, backslash sequences that
    // the writer must not confuse with its own escapes, and the empty string.
    const std::wstring texts[] = {
        L"plain", L"Gr\u00fc\u00dfe \u00e9\u00e8 \u00ff",
        // The Windows-1252 letters between 0x80 and 0x9F, and the C1 controls it lacks.
        L"\u20ac\u201a\u0192\u201e\u2026\u2020\u2021\u02c6\u2030\u0160\u2039\u0152\u017d\u2018\u2019\u201c"
        L"\u201d"
        L"\u2022\u2013\u2014\u02dc\u2122\u0161\u203a\u0153\u017e\u0178 \u0081\u008d",
        L"\u0416\u0438\u0437\u043d\u044c \u6f22\u5b57 \u05e9\u05dc\u05d5\u05dd",
        L"beyond the plane \U0001F600\U00010348", L"line\nbreak\ttab\r and a \\ backslash \\P \\U+", L""};
    for (const std::wstring& value : texts)
    {
        OdDbDatabasePtr database = OdDbDatabase::createObject();
        OdDbTextPtr text = OdDbText::createObject();
        text->setTextString(value);
        dxftest::Append(database->getModelSpaceId(), text);
        dxf::TagCollector sink;
        // The TagCollector keeps each written tag for the check below and the whole file text for
        // reading back.
        dxf::WriteDxf(*database, sink);
        // No value may break the file's lines.
        for (const auto& tag : sink.tags())
            ASSERT_EQ(tag.value.find_first_of("\r\n"), std::string::npos);
        // Reading the written text back ties writer and reader together: a value survives only if
        // the escape the writer chose decodes to the same characters.
        const dxf::OpenResult opened = dxf::ReadDxf(sink.fileText());
        ASSERT_TRUE(opened) << opened.message.c_str();
        EXPECT_EQ(textOfFirstEntity(opened).str(), value);
    }
}

// One hand-built file: the $ACADVER and $DWGCODEPAGE header values, the raw bytes of the text's
// group 1 value, and the text the reader must produce from them.
struct ForeignText
{
    const char* version;
    const char* codePage;
    std::string bytes;
    std::wstring expected;
};

TEST(DxfText, FilesAreReadInTheirCodePage)
{
    // Cases include \U+ escapes with lower- and upper-case hex digits, a surrogate pair given as
    // two escapes that must join into one character, and a malformed escape kept as literal text.
    // The AC1021 case is read as UTF-8 whatever page it names, and the last expects an unknown
    // page name to be read like Windows-1252.
    const ForeignText cases[] = {
        {"AC1015", "ANSI_1252", "caf\xe9 \x80 \x9c", L"caf\u00e9 \u20ac \u0153"},
        {"AC1015", "ANSI_1251", "\xcf\xf0\xe8\xe2\xe5\xf2", L"\u041f\u0440\u0438\u0432\u0435\u0442"},
        {"AC1015", "ANSI_1252", "lower \\U+00e9 upper \\U+00E9", L"lower \u00e9 upper \u00e9"},
        {"AC1015", "ANSI_1252", "pair \\U+D83D\\U+DE00", L"pair \U0001F600"},
        {"AC1015", "ANSI_1252", "not an escape \\U+12G4", L"not an escape \\U+12G4"},
        {"AC1021", "ANSI_1252", "utf-8 \xc3\xa9 \xe2\x82\xac", L"utf-8 \u00e9 \u20ac"},
        {"AC1015", "NO_SUCH_PAGE", "caf\xe9", L"caf\u00e9"}};
    for (const ForeignText& c : cases)
    {
        // A minimal DXF with lines ending in a bare newline: a HEADER with version and code page,
        // then one TEXT on layer 0 at the origin with height 1.
        const std::string file =
            std::string("0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\n") + c.version + "\n9\n$DWGCODEPAGE\n3\n" +
            c.codePage +
            "\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nTEXT\n8\n0\n10\n0.0\n20\n0.0\n40\n1.0\n1\n" + c.bytes +
            "\n0\nENDSEC\n0\nEOF\n";
        const dxf::OpenResult opened = dxf::ReadDxf(file);
        ASSERT_TRUE(opened) << opened.message.c_str();
        EXPECT_EQ(textOfFirstEntity(opened).str(), c.expected) << c.codePage << " " << c.bytes;
    }
}
} // namespace
