#pragma once
// Reading and writing the text of a QVLXML document. Internal to the GUI library.
#include <string>
#include <string_view>

#include "gui/QVLXML.h"

namespace qvlgui
{
using XmlPositions = CArray<QVLXML::ElemPos, QVLXML::ElemPos&>;

// Parses `text` into positions (position 0: the document, holding the text before the root).
// False with a reason ("Line 3, column 7: ...") when the text is not well-formed XML.
bool ParseXml(std::wstring_view text, XmlPositions& positions, std::wstring& error);
// The document text of the positions.
std::wstring WriteXml(const XmlPositions& positions);
// True for a name an element or attribute may have.
bool IsXmlName(std::wstring_view name);
} // namespace qvlgui
