/*
 * Keeps two process-wide registries under one mutex. One is the list of live CWinApp objects in
 * construction order, which each object joins when constructed and leaves when destroyed. The
 * other is the list of names of initialised extension modules. AfxDllStartup runs an app's
 * InitInstance at most once.
 */
#include "framework/CWinApp.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace
{
// One lock guards both lists, including the module calls below.
std::mutex& RegistryLock()
{
    static std::mutex lock;
    return lock;
}
std::vector<CWinApp*>& Apps()
{
    static std::vector<CWinApp*> apps;
    return apps;
}
std::vector<std::string>& ExtensionModules()
{
    static std::vector<std::string> names;
    return names;
}
} // namespace

CWinApp::CWinApp(const wchar_t* appName) : m_pszAppName(appName)
{
    std::lock_guard<std::mutex> guard(RegistryLock());
    Apps().push_back(this);
}

CWinApp::~CWinApp()
{
    std::lock_guard<std::mutex> guard(RegistryLock());
    auto& apps = Apps();
    apps.erase(std::remove(apps.begin(), apps.end(), this), apps.end());
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::ExitInstance()
{
    return 0;
}

BEGIN_MESSAGE_MAP(CWinApp, CWinThread)
END_MESSAGE_MAP()

int AfxGetAppCount()
{
    std::lock_guard<std::mutex> guard(RegistryLock());
    return static_cast<int>(Apps().size());
}

CWinApp* AfxGetAppAt(int index)
{
    std::lock_guard<std::mutex> guard(RegistryLock());
    auto& apps = Apps();
    // An out-of-range index gives nullptr. The list holds plain pointers, so an entry is valid
    // only while that app object lives.
    return index >= 0 && static_cast<size_t>(index) < apps.size() ? apps[static_cast<size_t>(index)]
                                                                  : nullptr;
}

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& module, HINSTANCE instance)
{
    // A second call on an initialised module returns TRUE without listing its name again; an
    // unnamed module is marked initialised but never listed.
    if (module.bInitialized)
        return TRUE;
    module.hModule = instance;
    module.bInitialized = TRUE;
    std::lock_guard<std::mutex> guard(RegistryLock());
    if (module.name)
        ExtensionModules().emplace_back(module.name);
    return TRUE;
}

void AfxTermExtensionModule(AFX_EXTENSION_MODULE& module)
{
    if (!module.bInitialized)
        return;
    std::lock_guard<std::mutex> guard(RegistryLock());
    if (module.name)
    {
        auto& names = ExtensionModules();
        // Only the first matching name is removed, so two modules that share a name leave one
        // entry until the other terminates too.
        auto it = std::find(names.begin(), names.end(), module.name);
        if (it != names.end())
            names.erase(it);
    }
    module.bInitialized = FALSE;
}

bool AfxIsExtensionModuleRegistered(const char* name)
{
    std::lock_guard<std::mutex> guard(RegistryLock());
    auto& names = ExtensionModules();
    // A null name is never registered.
    return name && std::find(names.begin(), names.end(), std::string(name)) != names.end();
}

BOOL AfxDllStartup(CWinApp& app)
{
    if (app.m_initialised)
        return TRUE;
    // The flag is set before InitInstance runs, so a FALSE result is returned once and later calls
    // return TRUE without retrying.
    app.m_initialised = true;
    return app.InitInstance();
}
