/*
 * Default module behaviour: no name, no system data, and deleteModule destroys the module with
 * delete, so it must have been created with new.
 */
#include "drawing/RxModule.h"

#include "drawing/RxIterator.h"

ODRX_NO_CONS_DEFINE_MEMBERS(OdRxModule, OdRxObject, L"OdRxModule")
ODRX_NO_CONS_DEFINE_MEMBERS(OdRxIterator, OdRxObject, L"OdRxIterator")

OdString OdRxModule::moduleName() const
{
    return OdString();
}

void* OdRxModule::sysData()
{
    return nullptr;
}

void OdRxModule::deleteModule()
{
    delete this;
}
