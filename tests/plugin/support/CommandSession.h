#pragma once
// Everything a command of the module needs to run as the host runs it: the module started, an
// empty drawing with a command line that records its output, dialogs and message boxes answered
// from a script, and settings in a folder of the test's own.
#include <memory>
#include <string>

#include "DrawingSdk.h"
#include "ModuleUnderTest.h"
#include "framework/ScriptedUserInterface.h"
#include "testsupport/Environment.h"
#include "testsupport/TempFolder.h"

namespace tarvex_test
{
class CommandSession
{
public:
    explicit CommandSession(const std::filesystem::path& module = BuiltModulePath());
    ~CommandSession();

    // Runs a registered command in the drawing (or with no context at all).
    void Run(const wchar_t* command);
    void RunWithoutDrawing(const wchar_t* command);

    // The command line's text since the last call.
    std::wstring TakeOutput();

    OdDbDatabase* database() const { return m_database.get(); }
    OdDbScriptedUserIO* userIO() const { return m_userIO.get(); }
    framework::ScriptedUserInterface& ui() { return m_ui; }
    const testsupport::TempFolder& files() const { return m_files; }
    ModuleLibrary& library() { return m_library; }

private:
    testsupport::SettingsFolderGuard m_settings;
    testsupport::TempFolder m_files;
    ModuleLibrary m_library;
    StartedModule m_started;
    OdDbDatabasePtr m_database;
    OdDbScriptedUserIOPtr m_userIO;
    OdDbCommandContextPtr m_context;
    framework::ScriptedUserInterface m_ui;
    framework::ScopedUserInterface m_activeUi;
};

// Reads and writes the import options where the options dialog keeps them.
struct StoredOptions
{
    static constexpr int kMissing = -99;
    int surfaceType = kMissing;
    int meshType = kMissing;
    int warning = kMissing;

    static StoredOptions Read();
    void Write() const;
    bool operator==(const StoredOptions& other) const
    {
        return surfaceType == other.surfaceType && meshType == other.meshType && warning == other.warning;
    }
};
} // namespace tarvex_test
