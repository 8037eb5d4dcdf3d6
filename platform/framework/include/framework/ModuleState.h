#pragma once
// Module state: each shared library (and the executable) has one, holding its instance handle and
// its resources (dialog templates and their initialisation data). The calling thread has a current
// module state; a library entered from outside switches to its own for the length of the call:
//
//   void MyExportedCommand()
//   {
//       AFX_MANAGE_STATE(AfxGetStaticModuleState());
//       HINSTANCE self = AfxGetInstanceHandle(); // this library's handle
//       CDialog dialog(21000);                   // template 21000 of this library
//       ...
//   }                                            // previous state restored here
#include <map>
#include <memory>

#include "framework/DialogTemplate.h"
#include "framework/Export.h"
#include "framework/WinTypes.h"

struct FRAMEWORK_API AFX_MODULE_STATE
{
    explicit AFX_MODULE_STATE(HINSTANCE instance);
    ~AFX_MODULE_STATE();
    AFX_MODULE_STATE(const AFX_MODULE_STATE&) = delete;
    AFX_MODULE_STATE& operator=(const AFX_MODULE_STATE&) = delete;

    // A dialog resource of this module; a template with the same id replaces the earlier one.
    void AddDialogResource(const framework::DialogTemplate& dialog,
                           const framework::DialogInitData& init = {});
    void RemoveDialogResource(UINT id);
    // Copies the resource out; false when this module has no template of that id.
    bool FindDialogResource(UINT id, framework::DialogTemplate& dialog,
                            framework::DialogInitData& init) const;

    HINSTANCE m_hCurrentInstanceHandle = nullptr;
    HINSTANCE m_hCurrentResourceHandle = nullptr;

private:
    struct Resources;
    std::unique_ptr<Resources> m_resources;
};

namespace framework
{
// The module state of the module that contains `address` (created on first use).
FRAMEWORK_API AFX_MODULE_STATE* ModuleStateFromAddress(const void* address);

// Looks a dialog resource up as CDialog does: the module of the current resource handle first, then
// the current module state, then every other module; false when none has it.
FRAMEWORK_API bool FindDialogResource(UINT id, DialogTemplate& dialog, DialogInitData& init);

// Switches the calling thread to a module state and back at scope exit.
class FRAMEWORK_API ModuleStateScope
{
public:
    explicit ModuleStateScope(AFX_MODULE_STATE* state);
    ~ModuleStateScope();
    ModuleStateScope(const ModuleStateScope&) = delete;
    ModuleStateScope& operator=(const ModuleStateScope&) = delete;

private:
    AFX_MODULE_STATE* m_previous;
};

// Keeps a dialog resource registered with a module while this object lives; a library defines one
// per dialog as a static object, so its dialogs leave the module state when it is unloaded.
class FRAMEWORK_API DialogResourceRegistration
{
public:
    DialogResourceRegistration(AFX_MODULE_STATE* state, const DialogTemplate& dialog,
                               const DialogInitData& init = {});
    ~DialogResourceRegistration();
    DialogResourceRegistration(const DialogResourceRegistration&) = delete;
    DialogResourceRegistration& operator=(const DialogResourceRegistration&) = delete;

private:
    AFX_MODULE_STATE* m_state;
    UINT m_id;
};
} // namespace framework

// The module state of the module this call is compiled into: internal linkage puts a copy of this
// function in every module, and its own address tells which module that is.
static inline AFX_MODULE_STATE* AfxGetStaticModuleState()
{
    return framework::ModuleStateFromAddress(reinterpret_cast<const void*>(&AfxGetStaticModuleState));
}

// The calling thread's current module state: the last one switched to, else the executable's.
FRAMEWORK_API AFX_MODULE_STATE* AfxGetModuleState();
// The instance and resource handles of the current module state.
FRAMEWORK_API HINSTANCE AfxGetInstanceHandle();
FRAMEWORK_API HINSTANCE AfxGetResourceHandle();

#define AFX_MANAGE_STATE(state) framework::ModuleStateScope afxManagedModuleState_(state)
