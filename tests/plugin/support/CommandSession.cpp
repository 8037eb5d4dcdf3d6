/*
 * Builds the setting a command of the loaded module runs in, and reads and writes the stored
 * import options. The constructor loads and starts the module, creates an empty drawing and a
 * scripted command line bound to it, and makes a command context from the two. Run hands that
 * context to the host's command registry, RunWithoutDrawing hands it none, and TakeOutput drains
 * what the command line recorded. StoredOptions reads and writes three values under one settings
 * key.
 */
#include "CommandSession.h"

#include "gui/QVLRegistry.h"

namespace tarvex_test
{
namespace
{
// Read and Write both use this key, so the tests see exactly what the options dialog stored there.
const wchar_t* const kSettingsKey = L"Software\\Quorvel\\Tarvex for IntelliCAD";
}

// Members initialise in declaration order: settings folder, files folder, library, started module,
// drawing, user IO. The context is made in the body because it needs the drawing and user IO
// first.
CommandSession::CommandSession(const std::filesystem::path& module)
    : m_files("tarvex command files"), m_library(module), m_started(m_library),
      m_database(OdDbDatabase::createObject()), m_userIO(OdDbScriptedUserIO::createObject()), m_activeUi(m_ui)
{
    m_userIO->setDatabase(m_database.get());
    m_context = OdDbCommandContext::createObject(m_database.get(), m_userIO.get());
}

CommandSession::~CommandSession() = default;

void CommandSession::Run(const wchar_t* command)
{
    odedRegCmds()->executeCommand(OdString(command), m_context.get());
}

void CommandSession::RunWithoutDrawing(const wchar_t* command)
{
    odedRegCmds()->executeCommand(OdString(command), nullptr);
}

std::wstring CommandSession::TakeOutput()
{
    // The output is cleared after being copied, so the next call returns only text written since
    // this one.
    std::wstring output = m_userIO->output().str();
    m_userIO->clearOutput();
    return output;
}

StoredOptions StoredOptions::Read()
{
    QVLRegistry registry;
    registry.SetKey(kSettingsKey, 0);
    StoredOptions options;
    // An absent value reads as kMissing (-99), so Read on untouched settings equals a default
    // StoredOptions.
    options.surfaceType = registry.ReadInt(L"Surface Type", kMissing);
    options.meshType = registry.ReadInt(L"Mesh Type", kMissing);
    options.warning = registry.ReadInt(L"Warning", kMissing);
    return options;
}

void StoredOptions::Write() const
{
    QVLRegistry registry;
    registry.SetKey(kSettingsKey, 1);
    registry.WriteInt(L"Surface Type", surfaceType);
    registry.WriteInt(L"Mesh Type", meshType);
    registry.WriteBool(L"Warning", warning);
}
} // namespace tarvex_test
