#pragma once
// Application object and extension-module registration of the framework.
#include "framework/CWinThread.h"
#include "framework/Export.h"
#include "framework/WinTypes.h"

class FRAMEWORK_API CWinApp : public CWinThread
{
public:
    explicit CWinApp(const wchar_t* appName = nullptr);
    ~CWinApp() override;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    virtual BOOL InitInstance();
    virtual int ExitInstance();
    const AFX_MSGMAP* GetMessageMap() const override;
    static const AFX_MSGMAP* GetThisMessageMap();

    const wchar_t* m_pszAppName = nullptr;
    bool m_initialised = false;
};

// The application objects alive in this process, most recent last.
FRAMEWORK_API int AfxGetAppCount();
FRAMEWORK_API CWinApp* AfxGetAppAt(int index);

// Registration of a library as a framework extension module (its resources and classes join
// the framework's search chain while the library is loaded).
struct AFX_EXTENSION_MODULE
{
    BOOL bInitialized = FALSE;
    HINSTANCE hModule = nullptr;
    const char* name = nullptr;
};
FRAMEWORK_API BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& module, HINSTANCE instance);
FRAMEWORK_API void AfxTermExtensionModule(AFX_EXTENSION_MODULE& module);
FRAMEWORK_API bool AfxIsExtensionModuleRegistered(const char* name);

// What a library's loader entry does: start the application object of the library once.
FRAMEWORK_API BOOL AfxDllStartup(CWinApp& app);
