/*
 * Carries a file dialog from arguments to a chosen path. The constructor turns the arguments into
 * a request. DoModal asks the active user interface for a path, completes it with the default
 * extension, makes it absolute and normalised, then checks it against the flags. A failed check
 * warns with a message box and asks again. The accessors split the stored path with
 * std::filesystem.
 */
#include "framework/CFileDialog.h"

#include <filesystem>
#include <system_error>

#include "framework/CommandIds.h"
#include "framework/MessageBox.h"
#include "framework/TextEncoding.h"

namespace fs = std::filesystem;

namespace
{
// "desc|patterns|desc|patterns||" into pairs; a description without patterns is dropped.
std::vector<framework::FileFilter> ParseFilter(const wchar_t* filter)
{
    std::vector<framework::FileFilter> filters;
    if (!filter)
        return filters;
    std::vector<std::wstring> parts;
    std::wstring part;
    for (const wchar_t* p = filter; *p; ++p)
    {
        if (*p == L'|')
        {
            parts.push_back(part);
            part.clear();
        }
        else
            part += *p;
    }
    // A last segment without a closing bar is still kept as a part.
    if (!part.empty())
        parts.push_back(part);
    // For "A|a||B|b" the parts are A, a, empty, B, b: the first pair is kept, and the empty part
    // stops the loop, so B is dropped. For "A|a|B" the lone description B has no partner and the
    // loop ends before it.
    for (size_t i = 0; i + 1 < parts.size(); i += 2)
    {
        if (parts[i].empty())
            break; // the "||" that ends the list
        filters.push_back({parts[i], parts[i + 1]});
    }
    return filters;
}

fs::path ToPath(const std::wstring& text)
{
    // Paths pass through UTF-8 text in both directions, so the wide strings must hold valid text
    // to convert.
    return fs::path(framework::ToUtf8(text));
}

std::wstring FromPath(const fs::path& path)
{
    return framework::FromUtf8(path.string());
}
} // namespace

CFileDialog::CFileDialog(BOOL openFileDialog, LPCWSTR defaultExtension, LPCWSTR fileName, DWORD flags,
                         LPCWSTR filter, CWnd* parent)
{
    m_request.openMode = openFileDialog != FALSE;
    m_request.title = m_request.openMode ? L"Open" : L"Save As";
    m_request.defaultExtension = defaultExtension ? defaultExtension : L"";
    // A leading dot is removed, so ".txt" and "txt" both store "txt".
    if (!m_request.defaultExtension.empty() && m_request.defaultExtension.front() == L'.')
        m_request.defaultExtension.erase(0, 1);
    m_request.initialFileName = fileName ? fileName : L"";
    m_request.flags = flags;
    m_request.filters = ParseFilter(filter);
    m_request.owner = parent ? parent->GetSafeHwnd() : nullptr;
}

CFileDialog::~CFileDialog() = default;

INT_PTR CFileDialog::DoModal()
{
    // Cleared first, so a cancelled dialog leaves GetPathName empty.
    m_path.Empty();
    // Each failed check asks again, as the dialog stays open; an answer source that runs dry cancels.
    for (int attempt = 0; attempt < 1000; ++attempt)
    {
        std::wstring typed;
        // Any answer but IDOK, or an empty path, cancels at once without further checks.
        if (framework::ActiveUserInterface().ShowFileDialog(m_request, typed) != IDOK || typed.empty())
            return IDCANCEL;

        fs::path path = ToPath(typed);
        // "report" becomes "report.txt" with default "txt". "report.old" keeps its extension, and
        // "dir/" has an empty filename, so it is left alone.
        if (!m_request.defaultExtension.empty() && !path.filename().empty() && !path.has_extension())
            path += "." + framework::ToUtf8(m_request.defaultExtension);
        std::error_code ec;
        fs::path absolute = fs::absolute(path, ec);
        // If the absolute form cannot be made, the path is checked as typed.
        if (!ec)
            path = absolute.lexically_normal();
        std::wstring shown = FromPath(path);

        // Both tests share ec, and an error reads as false, so an unreadable folder counts as
        // missing.
        bool folderExists = fs::is_directory(path.parent_path(), ec);
        bool fileExists = fs::exists(path, ec);
        auto warn = [&](const std::wstring& text, UINT type) {
            return MessageBoxW(m_request.owner, text.c_str(), m_request.title.c_str(), type | MB_ICONWARNING);
        };
        // Either flag requires the folder to exist.
        if ((m_request.flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) && !folderExists)
        {
            warn(shown + L"\nThe folder does not exist.\nCheck the path and try again.", MB_OK);
            continue;
        }
        // The file itself must exist only when opening; in save mode a new name passes.
        if ((m_request.flags & OFN_FILEMUSTEXIST) && m_request.openMode && !fileExists)
        {
            warn(shown + L"\nFile not found.\nCheck the file name and try again.", MB_OK);
            continue;
        }
        // Asks only when saving over an existing file; any reply other than Yes asks for a path
        // again.
        if ((m_request.flags & OFN_OVERWRITEPROMPT) && !m_request.openMode && fileExists &&
            warn(shown + L" already exists.\nDo you want to replace it?", MB_YESNO) != IDYES)
            continue;
        m_path = CString(shown);
        return IDOK;
    }
    return IDCANCEL;
}

CString CFileDialog::GetPathName() const
{
    return m_path;
}

CString CFileDialog::GetFileName() const
{
    return CString(FromPath(ToPath(m_path.str()).filename()));
}

CString CFileDialog::GetFileExt() const
{
    // The extension comes with its dot, and the dot is removed, so "name.tar.gz" gives "gz". A
    // name with no extension gives an empty string.
    std::wstring ext = FromPath(ToPath(m_path.str()).extension());
    return CString(ext.empty() ? ext : ext.substr(1));
}

CString CFileDialog::GetFileTitle() const
{
    // The stem drops only the last extension: "name.tar.gz" gives "name.tar".
    return CString(FromPath(ToPath(m_path.str()).stem()));
}
