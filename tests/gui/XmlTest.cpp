/*
 * Exercises QVLXML, which holds a wide-character XML text together with a main position and a
 * child position. The element and attribute calls act at the main position, the Child calls act
 * one level below it, and IntoElem and OutOfElem move that pair of levels down or up. The tests
 * build documents and compare the exact text GetDoc returns. They also parse texts and walk them,
 * and check that malformed input is refused with a line-and-column message while the given text is
 * kept. Very deep nesting and copying and assignment are covered too.
 */
#include <gtest/gtest.h>

#include "../framework/TestSupport.h"
#include "framework/TextEncoding.h"
#include "gui/QVLXML.h"

TEST(Xml, BuildsAWellFormedDocument)
{
    QVLXML xml;
    // Creates the root element and makes it the main position.
    ASSERT_TRUE(xml.AddElem(L"settings"));
    ASSERT_TRUE(xml.SetAttrib(L"version", L"1.0"));
    // Adds the element under the main position and moves the child position onto it, so the next
    // SetChildAttrib call targets it.
    ASSERT_TRUE(xml.AddChildElem(L"value", L"42"));
    ASSERT_TRUE(xml.SetChildAttrib(L"name", L"Mesh Type"));
    ASSERT_TRUE(xml.AddChildElem(L"value", L"a < b & \"c\" > 'd'"));
    ASSERT_TRUE(xml.AddChildAttrib(L"name", L"Tom & \"Jerry\"\n"));
    ASSERT_TRUE(xml.AddChildElem(L"empty"));
    ASSERT_TRUE(xml.SetAttrib(L"version", L"2.0")) << "setting again replaces";
    // Every element goes on its own line and an empty element is self-closed. Special characters
    // are escaped in both text and attributes. The newline in the attribute becomes a character
    // reference, because XML attribute normalisation would otherwise turn it into a space.
    EXPECT_EQ(xml.GetDoc(), CString(L"<settings version=\"2.0\">\n"
                                    L"<value name=\"Mesh Type\">42</value>\n"
                                    L"<value name=\"Tom &amp; &quot;Jerry&quot;&#10;\">"
                                    L"a &lt; b &amp; &quot;c&quot; &gt; &apos;d&apos;</value>\n"
                                    L"<empty/>\n"
                                    L"</settings>\n"));
    // The child position stays on the last child added.
    EXPECT_EQ(xml.GetChildTagName(), CString(L"empty"));
    // The root holds only child elements, so it has no text data of its own.
    EXPECT_EQ(xml.GetData(), CString(L""));
    EXPECT_EQ(xml.GetAttrib(L"version"), CString(L"2.0"));

    // What was written reads back the same.
    QVLXML read(xml.GetDoc());
    EXPECT_EQ(read.GetError(), CString(L""));
    ASSERT_TRUE(read.FindElem(L"settings"));
    ASSERT_TRUE(read.FindChildElem(L"value"));
    // Each FindChildElem call moves past the current child to the next one with that name.
    ASSERT_TRUE(read.FindChildElem(L"value"));
    EXPECT_EQ(read.GetChildData(), CString(L"a < b & \"c\" > 'd'"));
    EXPECT_EQ(read.GetChildAttrib(L"name"), CString(L"Tom & \"Jerry\"\n"));
    EXPECT_FALSE(read.FindChildElem(L"value"));
}

TEST(Xml, RefusesWhatWouldNotBeWellFormed)
{
    QVLXML xml;
    // Before a root exists there is no main position to add under.
    EXPECT_FALSE(xml.AddChildElem(L"child")) << "no main position";
    // Names that start with a digit, contain a space or are null are refused.
    EXPECT_FALSE(xml.AddElem(L"1st"));
    EXPECT_FALSE(xml.AddElem(L"with space"));
    EXPECT_FALSE(xml.AddElem(nullptr));
    EXPECT_FALSE(xml.SetAttrib(L"a", L"b")) << "no main position";
    ASSERT_TRUE(xml.AddElem(L"root"));
    EXPECT_FALSE(xml.AddElem(L"second")) << "one root element";
    EXPECT_FALSE(xml.SetAttrib(L"bad name", L"x"));
    // The refused calls changed nothing, leaving only the empty root.
    EXPECT_EQ(xml.GetDoc(), CString(L"<root/>\n"));
}

TEST(Xml, ReadsADocumentByPositions)
{
    QVLXML xml(L"\xFEFF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               L"<!DOCTYPE parts [ <!ELEMENT parts ANY> ]>\n"
               L"<!-- exported -->\n"
               L"<parts count='2'>\n"
               L"  <part id=\"a\">Bolt &#x41;&#66; <![CDATA[<raw> & ]]></part>\n"
               L"  <!-- skipped --><part id=\"b\"><size w=\"1\"/></part>\n"
               L"</parts>\n<!-- after -->\n");
    ASSERT_EQ(xml.GetError(), CString(L""));
    // With no name given, this finds the first element at the main level and skips the byte-order
    // mark, declaration, DOCTYPE and comments.
    ASSERT_TRUE(xml.FindElem());
    EXPECT_EQ(xml.GetTagName(), CString(L"parts"));
    EXPECT_EQ(xml.GetAttrib(L"count"), CString(L"2"));
    EXPECT_EQ(xml.GetAttrib(L"missing"), CString(L""));
    ASSERT_TRUE(xml.FindChildElem(L"part"));
    // The hexadecimal and decimal character references give the letters A and B, and the CDATA
    // content is kept literally.
    EXPECT_EQ(xml.GetChildData(), CString(L"Bolt AB <raw> & "));
    // With no name given, this moves to the next child whatever its tag.
    ASSERT_TRUE(xml.FindChildElem());
    EXPECT_EQ(xml.GetChildAttrib(L"id"), CString(L"b"));
    // The child becomes the main position, so its own children are now at the child level.
    ASSERT_TRUE(xml.IntoElem());
    EXPECT_EQ(xml.GetTagName(), CString(L"part"));
    ASSERT_TRUE(xml.FindChildElem(L"size"));
    EXPECT_EQ(xml.GetChildAttrib(L"w"), CString(L"1"));
    ASSERT_TRUE(xml.OutOfElem());
    EXPECT_EQ(xml.GetTagName(), CString(L"parts"));
    EXPECT_EQ(xml.GetChildAttrib(L"id"), CString(L"b")) << "the child position is where we came from";

    // Clearing the child position leaves no child tag to report.
    xml.ResetChildPos();
    EXPECT_EQ(xml.GetChildTagName(), CString(L""));
    xml.ResetPos();
    EXPECT_EQ(xml.GetTagName(), CString(L""));
    ASSERT_TRUE(xml.FindElem(L"parts"));
    // The main position goes back to the top level, where the only element is the root.
    xml.ResetMainPos();
    EXPECT_FALSE(xml.FindElem(L"part")) << "parts' children are one level down";

    // Editing keeps the declaration (the byte-order mark has no meaning in wide text) and rewrites the rest.
    xml.ResetPos();
    xml.FindElem();
    ASSERT_TRUE(xml.AddChildElem(L"note", L"new"));
    CString doc = xml.GetDoc();
    // The declaration is exactly 38 characters long, which is why the first 38 characters are
    // compared.
    EXPECT_EQ(doc.Left(38), CString(L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    // The new child goes last, just before the root's closing tag.
    EXPECT_NE(doc.Find(L"<note>new</note>\n</parts>\n"), -1);
}

TEST(Xml, ReportsWhereATextIsNotWellFormed)
{
    struct Case
    {
        const wchar_t* text;
        const wchar_t* error; // the start of the expected message
    };
    // Lines and columns count from 1. In the first case, "<a><b>" takes six characters, so "</a>"
    // starts at column 7.
    const std::vector<Case> cases = {
        {L"<a><b></a>", L"Line 1, column 7: </a> does not close <b>"},
        {L"<a>\n<b>", L"Line 2, column 4: the element <b> is not closed"},
        {L"<a x='1' x='2'/>", L"Line 1, column 15: the attribute x appears twice"},
        {L"<a>&nbsp;</a>", L"Line 1, column 4: the unknown entity &nbsp;"},
        {L"<a>&#0;</a>", L"Line 1, column 4: a reference to a character"},
        {L"<a/><b/>", L"Line 1, column 5: content after the root element"},
        {L"text<a/>", L"Line 1, column 1: text before the root element"},
        {L"<?xml version='1.0'?>", L"Line 1, column 22: the document has no root element"},
        {L"<a b=c/>", L"Line 1, column 6: a quoted value"},
        {L"<a b='<'/>", L"Line 1, column 7: '<' in an attribute value"},
        {L"<a><!-- open", L"Line 1, column 4: a comment is not closed"},
        {L"<a", L"Line 1, column 3: the tag <a> is not closed"},
        {L"<>", L"Line 1, column 2: a name was expected"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(framework::ToUtf8(c.text));
        QVLXML xml;
        EXPECT_FALSE(xml.SetDoc(c.text));
        // Only the start of the message is compared, up to the length of the expected text.
        EXPECT_EQ(xml.GetError().Left(static_cast<int>(std::wcslen(c.error))), CString(c.error))
            << framework::ToUtf8(xml.GetError());
        EXPECT_EQ(xml.GetDoc(), CString(c.text)) << "the text given is kept";
        EXPECT_FALSE(xml.FindElem()) << "nothing to walk";
    }
    // Text that is only whitespace is not an error. It is an empty document to which a root can
    // still be added.
    QVLXML empty(L"  \n");
    EXPECT_EQ(empty.GetError(), CString(L""));
    EXPECT_TRUE(empty.AddElem(L"root"));
}

TEST(Xml, DeepNestingNeitherCrashesNorOverflows)
{
    // Parsing and rewriting must both cope with this depth.
    const int depth = 200000;
    std::wstring text;
    for (int i = 0; i < depth; ++i)
        text += L"<d>";
    text += L"x";
    for (int i = 0; i < depth; ++i)
        text += L"</d>";
    QVLXML xml(text.c_str());
    ASSERT_EQ(xml.GetError(), CString(L""));
    ASSERT_TRUE(xml.FindElem());
    ASSERT_TRUE(xml.AddChildElem(L"e")) << "rewriting the deep document works too";
    // Each level adds "<d>" and "</d>", seven characters in all, so the whole text exceeds 200000
    // × 7 = 1400000.
    EXPECT_GT(xml.GetDoc().GetLength(), depth * 7);
}

TEST(Xml, CopiesAreIndependent)
{
    QVLXML original;
    original.AddElem(L"root");
    original.AddChildElem(L"a", L"1");
    QVLXML copy(original);
    EXPECT_EQ(copy.GetDoc(), original.GetDoc());
    EXPECT_EQ(copy.GetChildTagName(), CString(L"a")) << "positions are copied";
    // The copy owns its own text, so this addition leaves the original unchanged.
    copy.AddChildElem(L"b");
    EXPECT_EQ(original.GetDoc(), CString(L"<root>\n<a>1</a>\n</root>\n"));
    QVLXML assigned;
    assigned = copy;
    const QVLXML& itself = assigned; // through a reference: self-assignment on purpose
    // Self-assignment must keep the document intact.
    assigned = itself;
    EXPECT_EQ(assigned.GetDoc(), CString(L"<root>\n<a>1</a>\n<b/>\n</root>\n"));
    QVLXML broken(L"<x>");
    // Assigning from a document that failed to parse carries its error across.
    assigned = broken;
    EXPECT_NE(assigned.GetError(), CString(L""));
}
