#pragma once
// A small XML document edited and read through positions: a parent, a main and a child position
// walk the elements as a cursor does. Adding and setting rewrite the document text at once, so
// GetDoc always returns well-formed XML; SetDoc parses a text (keeping it as given).
//
//   QVLXML xml;
//   xml.AddElem(L"settings");            // the root becomes the main position
//   xml.AddChildElem(L"value", L"42");   // a child of it
//   xml.SetChildAttrib(L"name", L"Mesh Type");
//   xml.GetDoc();  // <settings>\n<value name="Mesh Type">42</value>\n</settings>\n
//
//   QVLXML read(text);
//   read.FindElem(L"settings");
//   while (read.FindChildElem(L"value")) { read.GetChildAttrib(L"name"); read.GetChildData(); }
#include "framework/CArray.h"
#include "framework/CString.h"
#include "framework/CStringArray.h"
#include "gui/GuiExport.h"

class QVLGUI_API QVLXML
{
public:
    // One element; position 0 is the document itself (its data: the text before the root element).
    struct ElemPos
    {
        CString strName;
        CString strData; // the text content, entities resolved
        CStringArray aAttribNames;
        CStringArray aAttribValues;
        int iElemParent = 0;
        int iElemChild = 0; // first child
        int iElemNext = 0;  // next sibling
    };

    QVLGUI_INLINE QVLXML() { SetDoc(nullptr); }
    QVLGUI_INLINE QVLXML(const wchar_t* szDoc) { SetDoc(szDoc); }
    QVLGUI_INLINE QVLXML(const QVLXML& markup) { operator=(markup); }
    QVLGUI_INLINE virtual ~QVLXML() { m_aPos.RemoveAll(); }
    QVLXML& operator=(const QVLXML& markup);

    // Parses the text (null: an empty document) and resets the positions. False with GetError()
    // telling line, column and fault when it is not well-formed; the document is then empty and
    // GetDoc still returns the text given.
    bool SetDoc(const wchar_t* szDoc);
    QVLGUI_INLINE CString GetDoc() const { return m_strDoc; }
    QVLGUI_INLINE CString GetError() const { return m_strError; }

    // The next element after the main position (the first under the parent when none), with that
    // name when one is given; it becomes the main position.
    bool FindElem(const wchar_t* szName = nullptr);
    // The same among the children of the main position, for the child position.
    bool FindChildElem(const wchar_t* szName = nullptr);
    // Steps into the main element (its child becomes the main position) and back out.
    bool IntoElem();
    bool OutOfElem();
    CString GetTagName() const;

    // Adds an element after the main position (a child after the child position), which becomes
    // the main (child) position. False for a name that is not an XML name, a second root element,
    // or a child without a main position.
    QVLGUI_INLINE bool AddElem(const wchar_t* szName, const wchar_t* szData = nullptr)
    {
        return x_AddElem(szName, szData, false, false);
    }
    QVLGUI_INLINE bool AddChildElem(const wchar_t* szName, const wchar_t* szData = nullptr)
    {
        return x_AddElem(szName, szData, false, true);
    }
    QVLGUI_INLINE bool SetAttrib(const wchar_t* szAttrib, const wchar_t* szValue)
    {
        return x_SetAttrib(m_iPos, szAttrib, szValue);
    }
    QVLGUI_INLINE bool AddAttrib(const wchar_t* szAttrib, const wchar_t* szValue)
    {
        return x_SetAttrib(m_iPos, szAttrib, szValue);
    }
    QVLGUI_INLINE bool SetChildAttrib(const wchar_t* szAttrib, const wchar_t* szValue)
    {
        return x_SetAttrib(m_iPosChild, szAttrib, szValue);
    }
    QVLGUI_INLINE bool AddChildAttrib(const wchar_t* szAttrib, const wchar_t* szValue)
    {
        return x_SetAttrib(m_iPosChild, szAttrib, szValue);
    }
    QVLGUI_INLINE CString GetData() const { return x_GetData(m_iPos); }
    QVLGUI_INLINE CString GetChildData() const { return x_GetData(m_iPosChild); }
    QVLGUI_INLINE CString GetAttrib(const wchar_t* szAttrib) const { return x_GetAttrib(m_iPos, szAttrib); }
    QVLGUI_INLINE CString GetChildAttrib(const wchar_t* szAttrib) const
    {
        return x_GetAttrib(m_iPosChild, szAttrib);
    }
    QVLGUI_INLINE CString GetChildTagName() const { return x_GetTagName(m_iPosChild); }

    QVLGUI_INLINE void ResetPos() { x_SetPos(0, 0, 0); }
    QVLGUI_INLINE void ResetMainPos() { x_SetPos(m_iPosParent, 0, 0); }
    QVLGUI_INLINE void ResetChildPos() { x_SetPos(m_iPosParent, m_iPos, 0); }

protected:
    QVLGUI_INLINE void x_SetPos(int iPosParent, int iPos, int iPosChild)
    {
        m_iPosParent = iPosParent;
        m_iPos = iPos;
        m_iPosChild = iPosChild;
        m_nNodeType = iPos ? 1 : 0;
    }
    // `insert`: before the reference position rather than after it.
    bool x_AddElem(const wchar_t* szName, const wchar_t* szData, bool insert, bool child);
    bool x_SetAttrib(int iPos, const wchar_t* szAttrib, const wchar_t* szValue);
    CString x_GetTagName(int iPos) const;
    CString x_GetData(int iPos) const;
    CString x_GetAttrib(int iPos, const wchar_t* szAttrib) const;

private:
    bool x_ValidPos(int iPos) const;
    void x_Rebuild(); // rewrites m_strDoc from the elements

    CString m_strDoc;
    CString m_strError;
    CArray<ElemPos, ElemPos&> m_aPos;
    int m_iPosParent = 0;
    int m_iPos = 0;
    int m_iPosChild = 0;
    int m_iPosFree = 1; // the next unused position
    int m_nNodeType = 0;
};
