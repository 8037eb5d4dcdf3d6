/*
 * Routes message boxes through the active user interface and keeps each answer within the buttons
 * the box's flags give. AfxMessageBox uses the main window as owner and the application name as
 * caption. AfxGetAppName prefers the first registered application with a non-empty name and
 * otherwise uses the executable's file name without its extension.
 */
#include "framework/MessageBox.h"

#include <algorithm>
#include <string>
#include <unistd.h>

#include "framework/CWinApp.h"
#include "framework/CWnd.h"
#include "framework/TextEncoding.h"
#include "framework/UserInterface.h"

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type)
{
    framework::MessageBoxRequest request;
    request.owner = owner;
    request.text = text ? text : L"";
    // A null caption is shown as "Error".
    request.caption = caption ? caption : L"Error";
    request.flags = type;
    int answer = framework::ActiveUserInterface().ShowMessageBox(request);
    // Only a button the box has can be the answer.
    std::vector<int> buttons = framework::MessageBoxButtons(type);
    // An answer that is not one of the box's buttons is replaced by the default button that the
    // flags select.
    if (std::find(buttons.begin(), buttons.end(), answer) == buttons.end())
        return framework::MessageBoxDefaultButton(type);
    return answer;
}

int AfxMessageBox(LPCWSTR text, UINT type, UINT)
{
    CWnd* main = AfxGetMainWnd();
    // The third parameter is ignored.
    return MessageBoxW(main ? main->GetSafeHwnd() : nullptr, text, AfxGetAppName(), type);
}

const wchar_t* AfxGetAppName()
{
    // thread_local, so the returned pointer stays valid until the same thread calls again.
    thread_local std::wstring name;
    for (int i = 0; i < AfxGetAppCount(); ++i)
        if (CWinApp* app = AfxGetAppAt(i); app && app->m_pszAppName && *app->m_pszAppName)
            return (name = app->m_pszAppName).c_str();
    char exe[4096];
    ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    // If readlink fails, the path is empty. With no '/', npos+1 wraps to 0 and the whole string is
    // kept.
    std::string path = n > 0 ? std::string(exe, static_cast<size_t>(n)) : std::string();
    std::string title = path.substr(path.find_last_of('/') + 1);
    // Requiring dot > 0 keeps a name such as ".tool" whole, while "app.bin" becomes "app".
    if (size_t dot = title.rfind('.'); dot != std::string::npos && dot > 0)
        title.erase(dot);
    name = framework::FromUtf8(title);
    return name.c_str();
}
