/*
 * Keeps a list of dropped paths, letting each one through only if the current drop mode accepts
 * it. The mode says whether files, folders or both are taken, whether files need a listed
 * extension, whether duplicates may be added, and how many entries the list may hold. SetDropMode
 * checks a mode before it replaces the current one. OnDropFiles asks the file system what each
 * path is and appends the ones that pass.
 */
#include "gui/QVLFileDropListCtrl.h"

#include <filesystem>

#include "framework/TextEncoding.h"

namespace
{
// Does `path` end in one of the ';'-separated extensions (any letter case)?
bool HasListedExtension(const CString& path, const CString& extensions)
{
    int dot = path.ReverseFind(L'.');
    int slash = path.ReverseFind(L'/');
    // A dot before the last '/' is part of a folder name, so the path has no extension.
    if (dot < 0 || dot < slash)
        return false;
    CString ext = path.Mid(dot + 1);
    int start = 0;
    // The <= also checks the piece after the last ';'. With "igs; .iges", the pieces "igs" and
    // "iges" (trimmed, dot removed) are compared, and "/a/m.IGS" matches.
    while (start <= extensions.GetLength())
    {
        int end = extensions.Find(L';', start);
        if (end < 0)
            end = extensions.GetLength();
        CString listed = extensions.Mid(start, end - start);
        listed.Trim();
        if (listed.GetLength() > 0 && listed[0] == L'.')
            listed = listed.Mid(1);
        // Empty pieces, such as the one between ";;", never match.
        if (!listed.IsEmpty() && ext.CompareNoCase(listed) == 0)
            return true;
        start = end + 1;
    }
    return false;
}
} // namespace

QVLFileDropListCtrl::QVLFileDropListCtrl() = default;

QVLFileDropListCtrl::~QVLFileDropListCtrl() = default;

BOOL QVLFileDropListCtrl::SetDropMode(const DROPLISTMODE& mode)
{
    // A mode that is refused leaves the current mode as it was.
    if (!(mode.iMask & (DL_ACCEPT_FILES | DL_ACCEPT_FOLDERS)) || mode.iMaxFiles < 0)
        return FALSE;
    if ((mode.iMask & DL_FILTER_EXTENSION) && mode.csFileExt.IsEmpty())
        return FALSE;
    m_dropMode = mode;
    return TRUE;
}

int QVLFileDropListCtrl::OnDropFiles(const CStringArray& paths)
{
    int added = 0;
    for (int i = 0; i < paths.GetSize(); ++i)
    {
        // Counts the entries already held. With a limit of 3 and 2 held, at most one more is
        // added.
        if (m_dropMode.iMaxFiles > 0 && m_files.GetSize() >= m_dropMode.iMaxFiles)
            break;
        const CString& path = paths[i];
        std::error_code ec;
        // The error_code overloads do not throw. A path whose status cannot be read counts as
        // neither a folder nor a file, so it is skipped.
        bool folder = std::filesystem::is_directory(framework::ToUtf8(path), ec);
        bool file = !folder && std::filesystem::exists(framework::ToUtf8(path), ec);
        if (!(folder && (m_dropMode.iMask & DL_ACCEPT_FOLDERS)) &&
            !(file && (m_dropMode.iMask & DL_ACCEPT_FILES)))
            continue;
        // The extension filter applies only to files; folders pass it.
        if (file && (m_dropMode.iMask & DL_FILTER_EXTENSION) &&
            !HasListedExtension(path, m_dropMode.csFileExt))
            continue;
        bool duplicate = false;
        // Exact, case-sensitive comparison. Paths added earlier in the same drop count as
        // duplicates too.
        for (int k = 0; k < m_files.GetSize() && !(m_dropMode.iMask & DL_ALLOW_DUPLICATES); ++k)
            duplicate = duplicate || m_files[k] == path;
        if (duplicate)
            continue;
        m_files.Add(path);
        ++added;
    }
    return added;
}
