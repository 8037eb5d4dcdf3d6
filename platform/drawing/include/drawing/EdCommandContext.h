#pragma once
// What a running command gets from the host: the user IO and the database it works on.
#include "drawing/EdUserIO.h"

class DRAWING_API OdEdCommandContext : public OdRxObject
{
    ODRX_DECLARE_MEMBERS(OdEdCommandContext);

public:
    virtual OdEdUserIO* userIO() = 0;
    virtual OdRxObject* baseDatabase() = 0;
};
typedef OdSmartPtr<OdEdCommandContext> OdEdCommandContextPtr;

class OdDbCommandContext;
typedef OdSmartPtr<OdDbCommandContext> OdDbCommandContextPtr;

class DRAWING_API OdDbCommandContext : public OdEdCommandContext
{
    ODRX_DECLARE_MEMBERS(OdDbCommandContext);

public:
    // The database as a drawing database; raises OdError_NotThatKindOfClass for another kind.
    OdDbDatabasePtr database();
    // The user IO as a drawing user IO; raises OdError_NotThatKindOfClass for another kind.
    OdDbUserIOPtr dbUserIO();

    // A context over a drawing and a user IO, either of which may be null.
    static OdDbCommandContextPtr createObject(OdDbDatabase* database, OdEdUserIO* userIO);
};
