#include <vector>

#include "XmlText.h"

namespace qvlgui
{
namespace
{
// The five characters with a meaning in markup become references; so do line breaks and tabs in
// attribute values, which a reader would otherwise turn into spaces. Control characters that XML
// cannot hold at all are left out.
void AppendEscaped(std::wstring& out, const std::wstring& text, bool attribute)
{
    for (wchar_t c : text)
    {
        switch (c)
        {
        case L'&':
            out += L"&amp;";
            break;
        case L'<':
            out += L"&lt;";
            break;
        case L'>':
            out += L"&gt;";
            break;
        case L'"':
            out += L"&quot;";
            break;
        case L'\'':
            out += L"&apos;";
            break;
        case L'\n':
            out += attribute ? L"&#10;" : L"\n";
            break;
        case L'\r':
            out += L"&#13;";
            break;
        case L'\t':
            out += attribute ? L"&#9;" : L"\t";
            break;
        default:
            if (c >= 0x20 && c != 0xFFFE && c != 0xFFFF && !(c >= 0xD800 && c <= 0xDFFF))
                out += c;
        }
    }
}
} // namespace

std::wstring WriteXml(const XmlPositions& positions)
{
    std::wstring out;
    if (positions.IsEmpty())
        return out;
    out = positions[0].strData.str();
    // Depth-first without recursion: (position, its end tag is due).
    std::vector<std::pair<int, bool>> stack;
    if (positions[0].iElemChild)
        stack.push_back({positions[0].iElemChild, false});
    while (!stack.empty())
    {
        auto [index, closing] = stack.back();
        stack.pop_back();
        const QVLXML::ElemPos& e = positions[index];
        if (closing)
        {
            out += L"</" + e.strName.str() + L">\n";
            continue;
        }
        if (e.iElemNext)
            stack.push_back({e.iElemNext, false});
        out += L'<' + e.strName.str();
        for (int a = 0; a < e.aAttribNames.GetSize(); ++a)
        {
            out += L' ' + e.aAttribNames[a].str() + L"=\"";
            AppendEscaped(out, e.aAttribValues[a].str(), true);
            out += L'"';
        }
        if (e.strData.IsEmpty() && !e.iElemChild)
        {
            out += L"/>\n";
            continue;
        }
        out += L'>';
        AppendEscaped(out, e.strData.str(), false);
        if (!e.iElemChild)
        {
            out += L"</" + e.strName.str() + L">\n";
            continue;
        }
        out += L'\n';
        stack.push_back({index, true});
        stack.push_back({e.iElemChild, false});
    }
    return out;
}
} // namespace qvlgui
