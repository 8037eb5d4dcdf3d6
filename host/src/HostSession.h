#pragma once
// One open drawing and the command line on which the host runs commands by name in it.
#include <iosfwd>
#include <string>

#include "CommandLineIO.h"
#include "drawing/DbDatabase.h"
#include "drawing/EdCommandContext.h"
#include "drawing/StaticRxObject.h"

namespace cadhost
{
struct CommandOutcome
{
    bool ran = false;    // the command was found and ran to its end
    std::wstring output; // what it wrote on the command line
    std::string error;   // why it did not run or what it raised; empty when it ended normally
};

class HostSession
{
public:
    HostSession(OdDbDatabasePtr database, std::istream& in, std::ostream& out);
    ~HostSession();
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    // Looks the command up on the command stack and runs it in this drawing; errors it raises are
    // caught and reported in the outcome, never passed on.
    CommandOutcome Run(const std::wstring& name);

    OdDbDatabase* database() const { return m_database.get(); }
    OdEdCommandContext* context() const { return m_context.get(); }

private:
    OdDbDatabasePtr m_database;
    OdStaticRxObject<CommandLineIO> m_io;
    OdDbCommandContextPtr m_context;
};
} // namespace cadhost
