/*
 * Holds one drawing with its command line and command context, and runs registered commands by
 * name in it; while the session lives, its context is also published through HostSdsSettings.
 */
#include "HostSession.h"

#include <exception>

#include "SdsServices.h"
#include "drawing/EdCommand.h"
#include "framework/TextEncoding.h"

namespace cadhost
{
HostSession::HostSession(OdDbDatabasePtr database, std::istream& in, std::ostream& out)
    : m_database(std::move(database)), m_io(in, out)
{
    m_io.setDatabase(m_database.get());
    m_context = OdDbCommandContext::createObject(m_database.get(), &m_io);
    HostSdsSettings().context = m_context.get();
}

HostSession::~HostSession()
{
    // Cleared only when the published context is still this session's, so a session created later
    // keeps its own.
    if (HostSdsSettings().context == m_context.get())
        HostSdsSettings().context = nullptr;
}

CommandOutcome HostSession::Run(const std::wstring& name)
{
    CommandOutcome outcome;
    OdEdCommandPtr command = odedRegCmds()->lookupCmd(OdString(name));
    if (command.isNull())
    {
        outcome.error = "unknown command \"" + framework::ToUtf8(name) + "\"";
        return outcome;
    }
    // Emptied first so that the outcome's output holds only what this command wrote.
    m_io.clearTranscript();
    try
    {
        command->execute(m_context.get());
        // Set only when execute returns; a raised error leaves it false, with error saying why.
        outcome.ran = true;
    }
    catch (const OdEdCancel&)
    {
        outcome.error = "command cancelled";
    }
    catch (const OdError& error)
    {
        outcome.error = framework::ToUtf8(error.description().str());
    }
    catch (const std::exception& error)
    {
        outcome.error = error.what();
    }
    catch (...)
    {
        outcome.error = "the command raised an unexpected error";
    }
    outcome.output = m_io.transcript();
    return outcome;
}
} // namespace cadhost
