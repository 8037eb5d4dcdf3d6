#pragma once
// The dialog controls the system works with.
#include "framework/CWnd.h"

#define BST_UNCHECKED 0
#define BST_CHECKED 1
#define BST_INDETERMINATE 2
#define CB_ERR (-1)

class FRAMEWORK_API CButton : public CWnd
{
public:
    // BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE.
    int GetCheck() const;
    // Sets the state only: no notification, and other radio buttons keep theirs.
    void SetCheck(int check);
    UINT GetButtonStyle() const;
};

class FRAMEWORK_API CComboBox : public CWnd
{
public:
    int GetCount() const;
    // The selected item, or CB_ERR when none is.
    int GetCurSel() const;
    // Selects an item; -1 or an index outside the list clears the selection and returns CB_ERR.
    int SetCurSel(int index);
    // Appends (or, with CBS_SORT, inserts in order); returns the item's index.
    int AddString(LPCWSTR text);
    int InsertString(int index, LPCWSTR text);
    int DeleteString(UINT index);
    void ResetContent();
    void GetLBText(int index, CString& text) const;
    // The first item from `startAfter` + 1 on whose text equals `text` ignoring case; CB_ERR if none.
    int FindStringExact(int startAfter, LPCWSTR text) const;
};

class FRAMEWORK_API CStatic : public CWnd
{
};
