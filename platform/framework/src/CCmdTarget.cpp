/*
 * Dispatches commands through chained message maps: OnCmdMsg starts at the most derived class's
 * map, follows each pfnGetBaseMap link toward the root, and calls the first WM_COMMAND entry whose
 * id and notification code both match.
 */
#include "framework/CCmdTarget.h"

CCmdTarget::~CCmdTarget() = default;

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    // The lone entry with a null handler ends the list, which is where the inner loop of OnCmdMsg
    // stops.
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, nullptr}};
    // A null base-map link ends the chain, so the walk stops at this map.
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

BOOL CCmdTarget::OnCmdMsg(UINT id, int code)
{
    for (const AFX_MSGMAP* map = GetMessageMap(); map;
         map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr)
    {
        for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry && entry->pfn; ++entry)
        {
            if (entry->nMessage == WM_COMMAND && entry->nID == id && entry->nCode == static_cast<UINT>(code))
            {
                (this->*entry->pfn)();
                return TRUE;
            }
        }
    }
    return FALSE;
}
