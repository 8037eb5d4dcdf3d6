/*
 * Parses XML text into the flat position array used by QVLXML. Slot 0 is the document, whose data
 * keeps the prolog text. Each element gets a slot linked to its parent, its first child and its
 * next sibling. One index walks the text. The five predefined entities and numeric references are
 * resolved, comments and processing instructions are skipped, and text and CDATA are added to the
 * enclosing element's strData. On any error, the message gives line and column, and ParseXml
 * leaves a single empty document slot.
 */
#include <cwctype>
#include <vector>

#include "XmlText.h"

namespace qvlgui
{
namespace
{
bool IsNameStart(wchar_t c)
{
    // Every character from 0xC0 up is accepted as a name start.
    return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || c == L'_' || c == L':' || c >= 0xC0;
}

bool IsNameChar(wchar_t c)
{
    return IsNameStart(c) || (c >= L'0' && c <= L'9') || c == L'-' || c == L'.' || c == 0xB7;
}

bool IsSpace(wchar_t c)
{
    return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r';
}

class Parser
{
public:
    Parser(std::wstring_view text, XmlPositions& positions, std::wstring& error)
        : m_s(text), m_positions(positions), m_error(error)
    {
    }

    bool Parse()
    {
        m_positions.RemoveAll();
        QVLXML::ElemPos document;
        m_positions.Add(document);
        // m_lastChild has one entry per position, so a new sibling is linked without walking the
        // sibling list.
        m_lastChild.assign(1, 0);
        // A leading byte-order mark is skipped.
        if (!m_s.empty() && m_s[0] == 0xFEFF)
            ++m_i;
        size_t prologStart = m_i;
        if (!SkipMisc(true))
            return false;
        if (m_i >= m_s.size())
        {
            // Text of only whitespace and byte-order marks is an empty, valid document. Anything
            // else that left no root, such as a lone comment, fails.
            if (m_s.find_first_not_of(L" \t\r\n\xFEFF") == std::wstring_view::npos)
                return true; // an empty document
            return Fail(L"the document has no root element");
        }
        if (m_s[m_i] != L'<')
            return Fail(L"text before the root element");
        // The prolog (declaration, comments, document type) is kept word for word as the document
        // slot's data.
        m_positions[0].strData = CString(std::wstring(m_s.substr(prologStart, m_i - prologStart)));
        if (!Element())
            return false;
        if (!SkipMisc(false))
            return false;
        if (m_i < m_s.size())
            return Fail(L"content after the root element");
        return true;
    }

private:
    bool Fail(const std::wstring& what)
    {
        int line = 1, column = 1;
        for (size_t k = 0; k < m_i && k < m_s.size(); ++k)
        {
            if (m_s[k] == L'\n')
                ++line, column = 1;
            else
                ++column;
        }
        m_error = L"Line " + std::to_wstring(line) + L", column " + std::to_wstring(column) + L": " + what;
        return false;
    }

    bool StartsWith(std::wstring_view prefix) const { return m_s.substr(m_i, prefix.size()) == prefix; }

    // Moves the index just past the first occurrence of `end`.
    bool SkipPast(std::wstring_view end, const wchar_t* what)
    {
        size_t at = m_s.find(end, m_i);
        if (at == std::wstring_view::npos)
            return Fail(std::wstring(what) + L" is not closed");
        m_i = at + end.size();
        return true;
    }

    // Whitespace, comments and processing instructions; before the root also the document type.
    bool SkipMisc(bool prolog)
    {
        for (;;)
        {
            while (m_i < m_s.size() && IsSpace(m_s[m_i]))
                ++m_i;
            if (StartsWith(L"<?"))
            {
                if (!SkipPast(L"?>", L"a processing instruction"))
                    return false;
            }
            else if (StartsWith(L"<!--"))
            {
                if (!SkipPast(L"-->", L"a comment"))
                    return false;
            }
            else if (prolog && StartsWith(L"<!DOCTYPE"))
            {
                if (!SkipDocType())
                    return false;
            }
            else
                return true;
        }
    }

    bool SkipDocType()
    {
        // An internal subset in brackets, or a quoted string, may contain '>'. So the document
        // type ends only at a '>' outside quotes at bracket depth 0.
        int depth = 0;
        wchar_t quote = 0;
        for (; m_i < m_s.size(); ++m_i)
        {
            wchar_t c = m_s[m_i];
            if (quote)
                quote = c == quote ? 0 : quote;
            else if (c == L'"' || c == L'\'')
                quote = c;
            else if (c == L'[')
                ++depth;
            else if (c == L']')
                --depth;
            else if (c == L'>' && depth <= 0)
            {
                ++m_i;
                return true;
            }
        }
        return Fail(L"the document type is not closed");
    }

    bool Name(std::wstring& name)
    {
        size_t start = m_i;
        if (m_i >= m_s.size() || !IsNameStart(m_s[m_i]))
            return Fail(L"a name was expected");
        while (m_i < m_s.size() && IsNameChar(m_s[m_i]))
            ++m_i;
        name.assign(m_s.substr(start, m_i - start));
        return true;
    }

    // Text up to `stop` with the references resolved.
    bool Text(std::wstring& out, wchar_t stop, bool attribute)
    {
        while (m_i < m_s.size() && m_s[m_i] != stop)
        {
            wchar_t c = m_s[m_i];
            if (attribute && c == L'<')
                return Fail(L"'<' in an attribute value");
            if (c != L'&')
            {
                // In attribute values, each tab, line break or space becomes one space.
                out += attribute && IsSpace(c) ? L' ' : c;
                ++m_i;
                continue;
            }
            size_t semicolon = m_s.find(L';', m_i);
            // The ';' must come at most 12 characters after the '&'; "&#x10FFFF;" fits.
            if (semicolon == std::wstring_view::npos || semicolon - m_i > 12)
                return Fail(L"'&' that starts no reference");
            std::wstring_view ref = m_s.substr(m_i + 1, semicolon - m_i - 1);
            if (ref == L"amp")
                out += L'&';
            else if (ref == L"lt")
                out += L'<';
            else if (ref == L"gt")
                out += L'>';
            else if (ref == L"quot")
                out += L'"';
            else if (ref == L"apos")
                out += L'\'';
            else if (ref.size() >= 2 && ref[0] == L'#')
            {
                // "#x" means hexadecimal, so "&#x41;" and "&#65;" both give 'A'. "&#x;" has no
                // digits and fails.
                bool hex = ref[1] == L'x';
                std::wstring digits(ref.substr(hex ? 2 : 1));
                if (digits.empty() || digits.find_first_not_of(hex ? L"0123456789abcdefABCDEF"
                                                                   : L"0123456789") != std::wstring::npos)
                    return Fail(L"a character reference with no number");
                unsigned long code = std::stoul(digits, nullptr, hex ? 16 : 10);
                // Zero, numbers above 0x10FFFF and surrogate code points are refused.
                if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
                    return Fail(L"a reference to a character that does not exist");
                out += static_cast<wchar_t>(code);
            }
            else
                return Fail(L"the unknown entity &" + std::wstring(ref) + L";");
            m_i = semicolon + 1;
        }
        return true;
    }

    // A start tag; returns the new position, 0 after a failure. `closed`: it was "<name/>".
    int StartTag(int parent, bool& closed)
    {
        ++m_i; // '<'
        QVLXML::ElemPos element;
        std::wstring name;
        if (!Name(name))
            return 0;
        element.strName = CString(name);
        element.iElemParent = parent;
        for (;;)
        {
            // Remembered so that an attribute is accepted only after whitespace.
            size_t before = m_i;
            while (m_i < m_s.size() && IsSpace(m_s[m_i]))
                ++m_i;
            if (m_i >= m_s.size())
                return Fail(L"the tag <" + name + L"> is not closed"), 0;
            if (StartsWith(L"/>") || m_s[m_i] == L'>')
            {
                // "<a/>" has no content and is not pushed as open; "<a>" is.
                closed = m_s[m_i] == L'/';
                m_i += closed ? 2 : 1;
                break;
            }
            if (before == m_i)
                return Fail(L"a space was expected before an attribute"), 0;
            std::wstring attribute, value;
            if (!Name(attribute))
                return 0;
            while (m_i < m_s.size() && IsSpace(m_s[m_i]))
                ++m_i;
            if (m_i >= m_s.size() || m_s[m_i] != L'=')
                return Fail(L"'=' was expected after the attribute " + attribute), 0;
            ++m_i;
            while (m_i < m_s.size() && IsSpace(m_s[m_i]))
                ++m_i;
            if (m_i >= m_s.size() || (m_s[m_i] != L'"' && m_s[m_i] != L'\''))
                return Fail(L"a quoted value was expected for the attribute " + attribute), 0;
            wchar_t quote = m_s[m_i++];
            if (!Text(value, quote, true))
                return 0;
            if (m_i >= m_s.size())
                return Fail(L"the value of the attribute " + attribute + L" is not closed"), 0;
            ++m_i;
            // The second occurrence of an attribute name in one tag fails.
            for (int k = 0; k < element.aAttribNames.GetSize(); ++k)
                if (element.aAttribNames[k] == attribute.c_str())
                    return Fail(L"the attribute " + attribute + L" appears twice"), 0;
            element.aAttribNames.Add(CString(attribute));
            element.aAttribValues.Add(CString(value));
        }
        // The new element follows the parent's last child, or becomes its first child. Its own
        // m_lastChild entry starts at 0.
        int index = m_positions.Add(element);
        m_lastChild.push_back(0);
        int previous = m_lastChild[static_cast<size_t>(parent)];
        if (previous)
            m_positions[previous].iElemNext = index;
        else
            m_positions[parent].iElemChild = index;
        m_lastChild[static_cast<size_t>(parent)] = index;
        return index;
    }

    // The root element and everything in it, without recursion (nesting depth is the input's).
    bool Element()
    {
        bool closed = false;
        int root = StartTag(0, closed);
        if (!root)
            return false;
        // An explicit stack of open elements takes the place of recursion, so deep nesting does
        // not deepen the call stack.
        std::vector<int> open;
        if (!closed)
            open.push_back(root);
        while (!open.empty())
        {
            int top = open.back();
            // When the text runs out with elements still open, the innermost one is named.
            if (m_i >= m_s.size())
                return Fail(L"the element <" + m_positions[top].strName.str() + L"> is not closed");
            if (StartsWith(L"</"))
            {
                size_t tagStart = m_i;
                m_i += 2;
                std::wstring name;
                if (!Name(name))
                    return false;
                while (m_i < m_s.size() && IsSpace(m_s[m_i]))
                    ++m_i;
                if (m_i >= m_s.size() || m_s[m_i] != L'>')
                    return Fail(L"'>' was expected after </" + name);
                if (name != m_positions[top].strName.str())
                {
                    m_i = tagStart; // reported where the end tag starts
                    return Fail(L"</" + name + L"> does not close <" + m_positions[top].strName.str() + L">");
                }
                ++m_i;
                QVLXML::ElemPos& element = m_positions[top];
                // For example, "<a>\n  <b/>\n</a>" leaves a's data empty.
                if (element.iElemChild) // text between child elements is layout
                    element.strData.Trim();
                open.pop_back();
            }
            else if (StartsWith(L"<!--"))
            {
                if (!SkipPast(L"-->", L"a comment"))
                    return false;
            }
            else if (StartsWith(L"<![CDATA["))
            {
                size_t end = m_s.find(L"]]>", m_i + 9);
                if (end == std::wstring_view::npos)
                    return Fail(L"a CDATA section is not closed");
                // CDATA content is appended unchanged; references in it are not resolved.
                m_positions[top].strData += CString(std::wstring(m_s.substr(m_i + 9, end - m_i - 9)));
                m_i = end + 3;
            }
            else if (StartsWith(L"<?"))
            {
                if (!SkipPast(L"?>", L"a processing instruction"))
                    return false;
            }
            else if (StartsWith(L"<!"))
                return Fail(L"markup that may not stand here");
            else if (m_s[m_i] == L'<')
            {
                bool childClosed = false;
                int child = StartTag(top, childClosed);
                if (!child)
                    return false;
                if (!childClosed)
                    open.push_back(child);
            }
            else
            {
                std::wstring text;
                if (!Text(text, L'<', false))
                    return false;
                // Text is appended, so text broken up by children or comments joins into one
                // string.
                m_positions[top].strData += CString(text);
            }
        }
        return true;
    }

    std::wstring_view m_s;
    size_t m_i = 0;
    XmlPositions& m_positions;
    std::wstring& m_error;
    std::vector<int> m_lastChild; // per position, its last child so far
};
} // namespace

bool ParseXml(std::wstring_view text, XmlPositions& positions, std::wstring& error)
{
    error.clear();
    Parser parser(text, positions, error);
    if (parser.Parse())
        return true;
    // On failure the partial positions are cleared back to one document slot, so the caller gets
    // no half-built tree.
    positions.RemoveAll();
    QVLXML::ElemPos document;
    positions.Add(document);
    return false;
}

bool IsXmlName(std::wstring_view name)
{
    // Applies the same start and name-character rules the parser uses.
    if (name.empty() || !IsNameStart(name[0]))
        return false;
    for (wchar_t c : name)
        if (!IsNameChar(c))
            return false;
    return true;
}
} // namespace qvlgui
