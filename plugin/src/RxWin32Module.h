#pragma once
// The wrapper that makes a module class the live module object: a reference count that only
// counts (the host, not the count, ends the object's life), the module's instance handle and file
// name, and deletion, which also forgets the module object that odrxCreateModuleObject handed out.
#include "ModuleFile.h"
#include "drawing/RxModule.h"
#include "framework/WinTypes.h"

namespace tarvex
{
// The module object handed out by odrxCreateModuleObject; null before the first call and after
// the object was deleted.
OdRxModule*& CachedModuleObject();
} // namespace tarvex

template <class TModule, class TBase = TModule> class OdRxWin32Module : public TModule
{
public:
    explicit OdRxWin32Module(HINSTANCE instance) : m_hModule(instance) {}

    void addRef() override { ++m_nLockCount; }
    // Reaching 0 deletes nothing: the host deletes the module through deleteModule.
    void release() override { --m_nLockCount; }
    long numRefs() const override { return m_nLockCount; }

    void* sysData() override { return m_hModule; }

    void deleteModule() override
    {
        tarvex::CachedModuleObject() = nullptr;
        delete this;
    }

    OdString moduleName() const override { return OdString(tarvex::ModuleFilePath(m_hModule).str()); }

private:
    long m_nLockCount = 0;
    HINSTANCE m_hModule;
};
