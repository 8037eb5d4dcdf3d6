#pragma once
// A list that takes files and folders dropped on it, filtered by its drop mode.
#include "framework/CStringArray.h"
#include "framework/CWnd.h"
#include "gui/GuiExport.h"

class QVLGUI_API QVLFileDropListCtrl : public CWnd
{
public:
    enum
    {
        DL_ACCEPT_FILES = 0x01,
        DL_ACCEPT_FOLDERS = 0x02,
        DL_ALLOW_DUPLICATES = 0x04,
        DL_FILTER_EXTENSION = 0x10, // files only with an extension listed in csFileExt
    };
    struct DROPLISTMODE
    {
        int iMask = DL_ACCEPT_FILES;
        CString csFileExt; // "igs;iges": extensions without dots, ';' between them
        int iMaxFiles = 0; // 0: no limit
    };

    QVLFileDropListCtrl();
    ~QVLFileDropListCtrl() override;

    BOOL SetDropMode(const DROPLISTMODE& mode);
    QVLGUI_INLINE DROPLISTMODE GetDropMode() const { return m_dropMode; }

    // Adds the dropped paths the mode accepts, in order; returns how many were added.
    int OnDropFiles(const CStringArray& paths);
    int GetFileCount() const { return m_files.GetSize(); }
    CString GetFile(int index) const { return m_files.GetAt(index); }

private:
    DROPLISTMODE m_dropMode;
    CStringArray m_files;
};
