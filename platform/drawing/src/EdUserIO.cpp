/*
 * Registers runtime class information for the user IO and object iterator interfaces, with no
 * creation function for any of them.
 */
#include "drawing/EdUserIO.h"

#include "drawing/DbObjectIterator.h"
#include "drawing/EdCommandContext.h"

ODRX_NO_CONS_DEFINE_MEMBERS(OdEdUserIO, OdRxObject, L"OdEdUserIO")
ODRX_NO_CONS_DEFINE_MEMBERS(OdDbUserIO, OdEdUserIO, L"OdDbUserIO")
ODRX_NO_CONS_DEFINE_MEMBERS(OdDbObjectIterator, OdRxObject, L"OdDbObjectIterator")
