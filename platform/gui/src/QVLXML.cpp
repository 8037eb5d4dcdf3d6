/*
 * Edits an XML document held as an array of element positions linked by index. Each ElemPos
 * records its parent, its first child and its next sibling, and slot 0 stands for the document.
 * SetDoc parses text into that array. Navigation moves three indices (parent, current, child),
 * where 0 means none. Every edit changes the array and then writes the whole text again from it,
 * so m_strDoc follows each change.
 */
#include "gui/QVLXML.h"

#include "XmlText.h"

QVLXML& QVLXML::operator=(const QVLXML& markup)
{
    if (this == &markup)
        return *this;
    m_strDoc = markup.m_strDoc;
    m_strError = markup.m_strError;
    m_aPos.Copy(markup.m_aPos);
    m_iPosParent = markup.m_iPosParent;
    m_iPos = markup.m_iPos;
    m_iPosChild = markup.m_iPosChild;
    m_iPosFree = markup.m_iPosFree;
    m_nNodeType = markup.m_nNodeType;
    return *this;
}

bool QVLXML::SetDoc(const wchar_t* szDoc)
{
    m_strDoc = szDoc ? szDoc : L"";
    std::wstring error;
    bool ok = qvlgui::ParseXml(m_strDoc.str(), m_aPos, error);
    m_strError = CString(error);
    // After every parse and every rebuild, m_iPosFree equals the array's size.
    m_iPosFree = m_aPos.GetSize();
    ResetPos();
    return ok;
}

bool QVLXML::x_ValidPos(int iPos) const
{
    // Slot 0 is the document, not an element, so names, data and attributes are never read from it
    // or set on it.
    return iPos > 0 && iPos < m_aPos.GetSize();
}

void QVLXML::x_Rebuild()
{
    m_strDoc = CString(qvlgui::WriteXml(m_aPos));
    m_iPosFree = m_aPos.GetSize();
}

bool QVLXML::FindElem(const wchar_t* szName)
{
    // The search continues after the current element, or starts at the parent's first child when
    // there is none. A null or empty name matches any element.
    int at = m_iPos ? m_aPos[m_iPos].iElemNext : m_aPos[m_iPosParent].iElemChild;
    for (; at; at = m_aPos[at].iElemNext)
        if (!szName || !*szName || m_aPos[at].strName == szName)
        {
            x_SetPos(m_iPosParent, at, 0);
            return true;
        }
    return false;
}

bool QVLXML::FindChildElem(const wchar_t* szName)
{
    // With no current element, the first sibling of any name becomes current, so the child search
    // has an element to look in.
    if (!m_iPos && !FindElem())
        return false;
    int at = m_iPosChild ? m_aPos[m_iPosChild].iElemNext : m_aPos[m_iPos].iElemChild;
    for (; at; at = m_aPos[at].iElemNext)
        if (!szName || !*szName || m_aPos[at].strName == szName)
        {
            x_SetPos(m_iPosParent, m_iPos, at);
            return true;
        }
    return false;
}

bool QVLXML::IntoElem()
{
    if (!m_iPos)
        return false;
    // The current element becomes the parent and its chosen child the current element. For
    // example, at <a> with child <b> chosen, <a> becomes parent and <b> current.
    x_SetPos(m_iPos, m_iPosChild, 0);
    return true;
}

bool QVLXML::OutOfElem()
{
    if (!m_iPosParent)
        return false;
    // The grandparent becomes the parent again, the old parent the current element, and the old
    // current element its chosen child, which restores the previous place.
    x_SetPos(m_aPos[m_iPosParent].iElemParent, m_iPosParent, m_iPos);
    return true;
}

CString QVLXML::GetTagName() const
{
    return x_GetTagName(m_iPos);
}

bool QVLXML::x_AddElem(const wchar_t* szName, const wchar_t* szData, bool insert, bool child)
{
    if (!szName || !qvlgui::IsXmlName(szName))
    {
        m_strError = CString(L"Not an element name: ") + (szName ? szName : L"(none)");
        return false;
    }
    if (child && !m_iPos)
    {
        m_strError = L"A child element needs a main position";
        return false;
    }
    // For a child, the current element owns the new element and the current child is the
    // reference. Otherwise the parent owns it and the current element is the reference.
    int parent = child ? m_iPos : m_iPosParent;
    int reference = child ? m_iPosChild : m_iPos;
    // Slot 0 may hold only one child: the root element.
    if (parent == 0 && m_aPos[0].iElemChild)
    {
        m_strError = L"A document has one root element";
        return false;
    }

    ElemPos element;
    element.strName = szName;
    element.strData = szData ? szData : L"";
    element.iElemParent = parent;
    // Add can grow the array, so the reference to the owner is taken only after it.
    int added = m_aPos.Add(element);
    ElemPos& owner = m_aPos[parent];
    if (insert && reference)
    {
        // Before the reference: after its predecessor, or first.
        if (owner.iElemChild == reference)
        {
            m_aPos[added].iElemNext = reference;
            owner.iElemChild = added;
        }
        else
        {
            int previous = owner.iElemChild;
            while (m_aPos[previous].iElemNext != reference)
                previous = m_aPos[previous].iElemNext;
            m_aPos[added].iElemNext = reference;
            m_aPos[previous].iElemNext = added;
        }
    }
    else if (insert || (!reference && !owner.iElemChild))
    {
        m_aPos[added].iElemNext = owner.iElemChild;
        owner.iElemChild = added;
    }
    else
    {
        // Appending places the element after the reference, or after the last child when there is
        // no reference.
        int previous = reference;
        if (!previous) // after the last child
            for (previous = owner.iElemChild; m_aPos[previous].iElemNext;)
                previous = m_aPos[previous].iElemNext;
        m_aPos[added].iElemNext = m_aPos[previous].iElemNext;
        m_aPos[previous].iElemNext = added;
    }
    if (child)
        x_SetPos(m_iPosParent, m_iPos, added);
    else
        x_SetPos(m_iPosParent, added, 0);
    m_strError.Empty();
    // The whole document text is written again from the array, so it matches the new tree.
    x_Rebuild();
    return true;
}

bool QVLXML::x_SetAttrib(int iPos, const wchar_t* szAttrib, const wchar_t* szValue)
{
    if (!x_ValidPos(iPos) || !szAttrib || !qvlgui::IsXmlName(szAttrib))
        return false;
    ElemPos& element = m_aPos[iPos];
    CString value = szValue ? szValue : L"";
    // An existing attribute keeps its place and takes the new value; a new attribute is appended
    // at the end.
    for (int a = 0; a < element.aAttribNames.GetSize(); ++a)
        if (element.aAttribNames[a] == szAttrib)
        {
            element.aAttribValues[a] = value;
            x_Rebuild();
            return true;
        }
    element.aAttribNames.Add(CString(szAttrib));
    element.aAttribValues.Add(value);
    x_Rebuild();
    return true;
}

CString QVLXML::x_GetTagName(int iPos) const
{
    return x_ValidPos(iPos) ? m_aPos[iPos].strName : CString();
}

CString QVLXML::x_GetData(int iPos) const
{
    return x_ValidPos(iPos) ? m_aPos[iPos].strData : CString();
}

CString QVLXML::x_GetAttrib(int iPos, const wchar_t* szAttrib) const
{
    if (!x_ValidPos(iPos) || !szAttrib)
        return CString();
    const ElemPos& element = m_aPos[iPos];
    for (int a = 0; a < element.aAttribNames.GetSize(); ++a)
        if (element.aAttribNames[a] == szAttrib)
            return element.aAttribValues[a];
    return CString();
}
