#pragma once
// A loadable application module: the host calls initApp after loading it and uninitApp before
// unloading it.
#include "drawing/RxMacros.h"

class DRAWING_API OdRxModule : public OdRxObject
{
    ODRX_DECLARE_MEMBERS(OdRxModule);

public:
    virtual void initApp() = 0;
    virtual void uninitApp() = 0;
    // The module's file name; empty unless the module says.
    virtual OdString moduleName() const;
    // The module's instance handle; null unless the module keeps one.
    virtual void* sysData();
    // Ends the module object's life; by default it deletes itself.
    virtual void deleteModule();
};
typedef OdSmartPtr<OdRxModule> OdRxModulePtr;
