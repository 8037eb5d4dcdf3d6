#pragma once
// A message box with a check box under its text ("Do not show again").
#include "framework/CDialog.h"
#include "gui/GuiExport.h"

class QVLGUI_API QVLCheckMessageBox : public CDialog
{
public:
    QVLCheckMessageBox(CWnd* parent, CString checkText);
    QVLGUI_INLINE QVLCheckMessageBox() : QVLCheckMessageBox(nullptr, CString(L"Do not show again")) {}
    ~QVLCheckMessageBox() override;

    // Shows `text` with the check box and the buttons of `type` (MB_OK or MB_OKCANCEL); returns
    // IDOK or IDCANCEL. The check box starts as IsChecked() says and keeps what the user chose.
    int Show(const CString& text, const CString& caption, UINT type = 0);
    BOOL IsChecked() const { return m_nChecked != 0; }
    void SetChecked(BOOL checked) { m_nChecked = checked ? 1 : 0; }
    CString GetCheckText() const { return m_strCheckText; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CString m_strCheckText;
    int m_nChecked = 0;
};
