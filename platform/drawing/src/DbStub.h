#pragma once
// What an object id points to: the object, its database and its handle. The database keeps its
// stubs at fixed addresses for its whole life.
#include "drawing/DbObject.h"

class OdDbStub
{
public:
    OdDbObject* object;
    OdDbDatabase* database;
    OdUInt64 handle;
};

// The object of an id without opening it; null for the null id. For reads inside the SDK.
inline OdDbObject* objectOf(const OdDbObjectId& id)
{
    return id.stub() ? id.stub()->object : nullptr;
}
