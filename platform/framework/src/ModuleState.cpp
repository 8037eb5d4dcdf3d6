/*
 * Keeps one AFX_MODULE_STATE per module handle, created on first request and never freed, and
 * stores each state's registered dialog templates. Each thread has a current state, set by nested
 * ModuleStateScope objects, that falls back to the executable's. FindDialogResource searches the
 * current resource module, then the current module, then every state.
 */
#include "framework/ModuleState.h"

#include <map>
#include <mutex>

#include "framework/Module.h"

namespace
{
std::recursive_mutex& StateLock()
{
    // Recursive, because FindDialogResource holds it while calling StateFor and the member
    // lookups, which lock it again.
    static std::recursive_mutex lock;
    return lock;
}

// Module states live as long as the process: handles given out must stay valid.
std::map<HINSTANCE, std::unique_ptr<AFX_MODULE_STATE>>& States()
{
    // Allocated with new and never deleted, so the map is never destroyed, not even at exit.
    static auto* states = new std::map<HINSTANCE, std::unique_ptr<AFX_MODULE_STATE>>();
    return *states;
}

AFX_MODULE_STATE* StateFor(HINSTANCE handle)
{
    std::lock_guard<std::recursive_mutex> guard(StateLock());
    // operator[] creates an empty slot for a new handle; a null handle gets its own state too.
    auto& slot = States()[handle];
    if (!slot)
        slot = std::make_unique<AFX_MODULE_STATE>(handle);
    return slot.get();
}

// Null while no ModuleStateScope is active on this thread.
thread_local AFX_MODULE_STATE* t_current = nullptr;
} // namespace

struct AFX_MODULE_STATE::Resources
{
    std::map<UINT, std::pair<framework::DialogTemplate, framework::DialogInitData>> dialogs;
};

AFX_MODULE_STATE::AFX_MODULE_STATE(HINSTANCE instance)
    : m_hCurrentInstanceHandle(instance), m_hCurrentResourceHandle(instance),
      m_resources(std::make_unique<Resources>())
{
}

AFX_MODULE_STATE::~AFX_MODULE_STATE() = default;

void AFX_MODULE_STATE::AddDialogResource(const framework::DialogTemplate& dialog,
                                         const framework::DialogInitData& init)
{
    std::lock_guard<std::recursive_mutex> guard(StateLock());
    // Registering the same id again replaces the earlier template.
    m_resources->dialogs[dialog.id] = {dialog, init};
}

void AFX_MODULE_STATE::RemoveDialogResource(UINT id)
{
    std::lock_guard<std::recursive_mutex> guard(StateLock());
    m_resources->dialogs.erase(id);
}

bool AFX_MODULE_STATE::FindDialogResource(UINT id, framework::DialogTemplate& dialog,
                                          framework::DialogInitData& init) const
{
    std::lock_guard<std::recursive_mutex> guard(StateLock());
    auto it = m_resources->dialogs.find(id);
    if (it == m_resources->dialogs.end())
        return false;
    dialog = it->second.first;
    init = it->second.second;
    return true;
}

namespace framework
{
AFX_MODULE_STATE* ModuleStateFromAddress(const void* address)
{
    return StateFor(ModuleHandleFromAddress(address));
}

bool FindDialogResource(UINT id, DialogTemplate& dialog, DialogInitData& init)
{
    std::lock_guard<std::recursive_mutex> guard(StateLock());
    AFX_MODULE_STATE* current = AfxGetModuleState();
    // The resource handle's state is searched first, then the current state, and they may be the
    // same object.
    AFX_MODULE_STATE* resources = StateFor(current->m_hCurrentResourceHandle);
    if (resources->FindDialogResource(id, dialog, init) || current->FindDialogResource(id, dialog, init))
        return true;
    // As a last resort, every state is searched in handle order, and the first one holding the id
    // wins.
    for (auto& [handle, state] : States())
        if (state->FindDialogResource(id, dialog, init))
            return true;
    return false;
}

// Scopes nest: each one restores the state it found, so they must end in reverse order on the same
// thread.
ModuleStateScope::ModuleStateScope(AFX_MODULE_STATE* state) : m_previous(t_current)
{
    t_current = state;
}

ModuleStateScope::~ModuleStateScope()
{
    t_current = m_previous;
}

DialogResourceRegistration::DialogResourceRegistration(AFX_MODULE_STATE* state, const DialogTemplate& dialog,
                                                       const DialogInitData& init)
    : m_state(state), m_id(dialog.id)
{
    // With a null state, nothing is registered or removed.
    if (m_state)
        m_state->AddDialogResource(dialog, init);
}

DialogResourceRegistration::~DialogResourceRegistration()
{
    // Removes whatever is registered under the id at that moment.
    if (m_state)
        m_state->RemoveDialogResource(m_id);
}
} // namespace framework

AFX_MODULE_STATE* AfxGetModuleState()
{
    if (t_current)
        return t_current;
    // Computed once per process, the first time a thread asks without an active scope.
    static AFX_MODULE_STATE* executable = StateFor(GetModuleHandleW(nullptr));
    return executable;
}

HINSTANCE AfxGetInstanceHandle()
{
    return AfxGetModuleState()->m_hCurrentInstanceHandle;
}

HINSTANCE AfxGetResourceHandle()
{
    return AfxGetModuleState()->m_hCurrentResourceHandle;
}
