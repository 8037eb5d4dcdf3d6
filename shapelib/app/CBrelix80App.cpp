// The library's application object and its start-up when the library is loaded.

#include "framework/CWinApp.h"
#include "framework/Module.h"

namespace
{
class CBrelix80App : public CWinApp
{
public:
    CBrelix80App() : CWinApp(nullptr) {}
    ~CBrelix80App() override = default;

    const AFX_MSGMAP* GetMessageMap() const override { return GetThisMessageMap(); }
    static const AFX_MSGMAP* GetThisMessageMap()
    {
        // No handlers of its own; everything goes to the framework's application.
        static const AFX_MSGMAP map = {&CWinApp::GetThisMessageMap, nullptr};
        return &map;
    }

    BOOL InitInstance() override
    {
        CWinApp::InitInstance();
        return TRUE;
    }
};

CBrelix80App theApp;

AFX_EXTENSION_MODULE BrelixDLL = {FALSE, nullptr, "Brelix80U"};

// The module handle of this library, as the loader knows it: its load address.
HINSTANCE ThisModule()
{
    return framework::ModuleHandleFromAddress(reinterpret_cast<const void*>(&ThisModule));
}

// Runs after theApp is built (same file, later definition) and before the library's first use,
// so that the application object is registered before any caller reaches it; undone at unload.
struct LibraryStartup
{
    LibraryStartup()
    {
        AfxInitExtensionModule(BrelixDLL, ThisModule());
        AfxDllStartup(theApp);
    }
    ~LibraryStartup() { AfxTermExtensionModule(BrelixDLL); }
} startup;
} // namespace
