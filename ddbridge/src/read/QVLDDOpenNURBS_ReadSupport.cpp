#include "DrawingSdk.h"
#include "QVLDDOpenNURBS_ReadSupport.h"

#include "QVLDD.h"
#include "QVLDDOpenNURBS.h"

namespace ddbridge_read
{
bool IsClass(const OdDbEntity* entity, const wchar_t* className)
{
    const OdRxClass* rxClass = entity->isA();
    return rxClass && rxClass->name() == className;
}

void FillAttributes(const OdDbEntity* entity, ON_3dmObjectAttributes* attributes)
{
    if (attributes)
        *attributes = QVLDDOpenNURBS::GetON_3dmObjectAttributes(OdSmartPtr<OdDbEntity>(entity));
}
} // namespace ddbridge_read
