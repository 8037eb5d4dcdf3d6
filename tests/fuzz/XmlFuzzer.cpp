// The XML parser on any text, then a walk through every element it found.
#include <cstddef>
#include <cstdint>
#include <string>

#include "gui/QVLXML.h"

namespace
{
// Each element and its children, as a reader of the document does; `depth` bounds the walk.
void Walk(QVLXML& xml, int depth)
{
    while (xml.FindElem())
    {
        xml.GetTagName();
        xml.GetData();
        xml.GetAttrib(L"name");
        while (xml.FindChildElem())
            xml.GetChildData();
        if (depth > 0 && xml.IntoElem())
        {
            Walk(xml, depth - 1);
            xml.OutOfElem();
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Bytes as characters: the parser sees every code below 256, markup and controls alike.
    const std::wstring text(data, data + size);
    QVLXML xml;
    if (xml.SetDoc(text.c_str()))
    {
        Walk(xml, 8);
        xml.ResetPos();
        if (xml.FindElem())
            xml.AddChildElem(L"added", L"1 < 2 & \"3\"");
        QVLXML again(xml.GetDoc());
    }
    return 0;
}
