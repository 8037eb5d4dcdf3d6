/*
 * Gives commands a context that holds the database and user IO through smart pointers, and typed
 * views of them for drawing commands. createObject builds the concrete context defined here.
 * database() and dbUserIO() go through the virtual baseDatabase() and userIO(), so a subclass can
 * supply other objects.
 */
#include "drawing/EdCommandContext.h"

ODRX_NO_CONS_DEFINE_MEMBERS(OdEdCommandContext, OdRxObject, L"OdEdCommandContext")
ODRX_NO_CONS_DEFINE_MEMBERS(OdDbCommandContext, OdEdCommandContext, L"OdDbCommandContext")

namespace
{
// The drawing context the host gives a command: it keeps the database and user IO alive.
class DrawingCommandContext : public OdDbCommandContext
{
public:
    DrawingCommandContext(OdDbDatabase* database, OdEdUserIO* userIO) : m_database(database), m_userIO(userIO)
    {
    }
    OdEdUserIO* userIO() override { return m_userIO.get(); }
    OdRxObject* baseDatabase() override { return m_database.get(); }

private:
    OdDbDatabasePtr m_database;
    OdEdUserIOPtr m_userIO;
};
} // namespace

OdDbDatabasePtr OdDbCommandContext::database()
{
    return OdDbDatabasePtr(baseDatabase());
}

OdDbUserIOPtr OdDbCommandContext::dbUserIO()
{
    return OdDbUserIOPtr(userIO());
}

OdDbCommandContextPtr OdDbCommandContext::createObject(OdDbDatabase* database, OdEdUserIO* userIO)
{
    return OdDbCommandContextPtr(new DrawingCommandContext(database, userIO));
}
