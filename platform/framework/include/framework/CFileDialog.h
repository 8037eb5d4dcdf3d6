#pragma once
// The file open and save dialog. The active framework::UserInterface chooses the file; this class
// finishes the name as a file dialog of the system must: the default extension is added to a name typed
// without one, the path is made absolute, and OFN_FILEMUSTEXIST, OFN_PATHMUSTEXIST and (when
// saving) OFN_OVERWRITEPROMPT are checked, asking again when a check fails.
#include "framework/CWnd.h"
#include "framework/UserInterface.h"

#define OFN_READONLY 0x00000001UL
#define OFN_OVERWRITEPROMPT 0x00000002UL
#define OFN_HIDEREADONLY 0x00000004UL
#define OFN_NOCHANGEDIR 0x00000008UL
#define OFN_PATHMUSTEXIST 0x00000800UL
#define OFN_FILEMUSTEXIST 0x00001000UL
#define OFN_EXPLORER 0x00080000UL

class FRAMEWORK_API CFileDialog
{
public:
    // filter: pairs of "description|patterns|", ended by "|" (e.g. "IGES Files (*.igs)|*.igs||").
    explicit CFileDialog(BOOL openFileDialog, LPCWSTR defaultExtension = nullptr, LPCWSTR fileName = nullptr,
                         DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCWSTR filter = nullptr,
                         CWnd* parent = nullptr);
    virtual ~CFileDialog();

    // IDOK with a file chosen, IDCANCEL otherwise.
    virtual INT_PTR DoModal();

    CString GetPathName() const;  // full path
    CString GetFileName() const;  // name with extension
    CString GetFileExt() const;   // extension without dot
    CString GetFileTitle() const; // name without extension

    // What the dialog asks for (filled by the constructor; may be adjusted before DoModal).
    framework::FileDialogRequest m_request;

private:
    CString m_path;
};
