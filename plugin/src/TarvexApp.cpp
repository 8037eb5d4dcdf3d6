// The module's framework application object and its start-up when the module is loaded.
#include "framework/CWinApp.h"
#include "framework/Module.h"

namespace
{
class CTarvexApp : public CWinApp
{
public:
    CTarvexApp() : CWinApp(nullptr) {}
    ~CTarvexApp() override = default;

    BOOL InitInstance() override
    {
        CWinApp::InitInstance();
        return TRUE;
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTarvexApp, CWinApp)
END_MESSAGE_MAP()

CTarvexApp theApp;

AFX_EXTENSION_MODULE TarvexDLL = {FALSE, nullptr, "Tarvex_Bricscad_9"};

// Runs after theApp is built (same file, later definition) and before the module's first use, so
// that the application object is registered before the host calls the module; undone at unload.
struct ModuleStartup
{
    ModuleStartup()
    {
        AfxInitExtensionModule(TarvexDLL, framework::ModuleHandleFromAddress(&TarvexDLL));
        AfxDllStartup(theApp);
    }
    ~ModuleStartup() { AfxTermExtensionModule(TarvexDLL); }
} startup;
} // namespace
