#pragma once
// Notifications of what happens to the objects of a database. A reactor may refuse a
// modification by raising OdError: the error reaches whoever asked for the change, and the
// change is not made.
#include "drawing/RxObject.h"

class OdDbDatabase;
class OdDbObject;

class DRAWING_API OdDbDatabaseReactor : public OdRxObject
{
public:
    // An object of the database is about to be modified: its write check has just passed.
    virtual void objectOpenedForModify(const OdDbDatabase* database, const OdDbObject* object);
};
