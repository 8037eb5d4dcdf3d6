// The module as the host sees it: entry points, the one module object, menu load, command
// registration and removal.
#include <gtest/gtest.h>

#include "DrawingSdk.h"
#include "HostServicesRecorder.h"
#include "ModuleUnderTest.h"
#include "testsupport/Environment.h"
#include "testsupport/Files.h"
#include "testsupport/TempFolder.h"
#include "framework/TextEncoding.h"

using namespace testsupport;

namespace tarvex_test
{
namespace
{
// The three commands the module must register at start and remove at stop.
const wchar_t* const kCommandNames[] = {L"Tarvex", L"TarvexHelp", L"TarvexAbout"};

OdEdCommandPtr FindCommand(const wchar_t* name)
{
    // Looks a command up only within the group "Tarvex Commands"; a null pointer means it is not
    // registered there.
    return odedRegCmds()->lookupCmd(OdString(name), 0, OdString(L"Tarvex Commands"));
}
} // namespace

TEST(EntryPoints, ReportInterfaceVersion)
{
    ModuleLibrary library;
    ASSERT_NE(library.getAPIVersion, nullptr);
    // Filled with -1 so that any entry the call leaves unset shows up as -1 in the comparison.
    int version[4] = {-1, -1, -1, -1};
    library.getAPIVersion(version[0], version[1], version[2], version[3]);
    EXPECT_EQ(std::vector<int>(version, version + 4), (std::vector<int>{2, 6, 1, 0}));
}

TEST(EntryPoints, OneModuleObjectUntilDeleted)
{
    ModuleLibrary library;
    ASSERT_NE(library.createModuleObject, nullptr);
    const HINSTANCE handle = library.instance();

    // The handle is passed by reference: on the first call the module object takes it over, keeps
    // it as its sysData and sets the caller's copy to null.
    HINSTANCE instance = handle;
    OdRxModule* module = library.createModuleObject(instance);
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(instance, nullptr) << "the module object takes over the handle";
    EXPECT_EQ(module->sysData(), static_cast<void*>(handle));
    EXPECT_EQ(framework::ToUtf8(module->moduleName().str()), library.file().string());

    HINSTANCE again = handle;
    EXPECT_EQ(library.createModuleObject(again), module);
    EXPECT_EQ(again, handle) << "a second call leaves the caller's handle alone";

    // References only count: releasing the last one deletes nothing.
    module->addRef();
    module->addRef();
    EXPECT_EQ(module->numRefs(), 2);
    module->release();
    module->release();
    // Two addRef and two release bring the count back to 0, yet the same object is still returned,
    // so only deleteModule ends it.
    EXPECT_EQ(module->numRefs(), 0);
    EXPECT_EQ(library.createModuleObject(again), module);

    module->deleteModule();
    // A new object takes over the handle again, which is why fresh becomes null.
    HINSTANCE fresh = handle;
    OdRxModule* next = library.createModuleObject(fresh);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(fresh, nullptr) << "after deletion a new module object is made";
    // Deleted so that no module object is left over for later tests.
    next->deleteModule();
}

TEST(ModuleStart, RegistersCommandsAndLoadsMenuBesideModule)
{
    // The non-ASCII folder name checks that the menu path reaches the host intact after the
    // conversion from UTF-8.
    TempFolder folder("tarvex module Ünïcødé folder");
    const auto file = CopyModuleInto(folder.path());
    ModuleLibrary library(file);
    // Clears what earlier tests recorded, so only the calls of this start are compared.
    RecordedHostServiceCalls() = {};
    {
        // Starting happens here, and stopping happens when the block ends.
        StartedModule started(library);
        const std::wstring menu = framework::FromUtf8((folder.path() / "Tarvex.mnu").string());
        // Exactly one host command is expected: _menuload with the full path of Tarvex.mnu beside
        // the copied module.
        EXPECT_EQ(RecordedHostServiceCalls().commands,
                  (std::vector<std::vector<std::wstring>>{{L"_menuload", menu}}));
        EXPECT_EQ(RecordedHostServiceCalls().menuCommands, std::vector<std::wstring>{L"P10=+Tarvex.pop1"});

        for (const wchar_t* name : kCommandNames)
        {
            OdEdCommandPtr command = FindCommand(name);
            ASSERT_FALSE(command.isNull()) << framework::ToUtf8(name);
            EXPECT_EQ(command->groupName(), OdString(L"Tarvex Commands"));
            EXPECT_EQ(command->globalName(), OdString(name));
            // The local name must match the global name.
            EXPECT_EQ(command->localName(), command->globalName());
        }
    }
    // Once the block has stopped the module, none of the commands may still be found.
    for (const wchar_t* name : kCommandNames)
        EXPECT_TRUE(FindCommand(name).isNull())
            << framework::ToUtf8(name) << " is still registered after the stop";
    // The stop adds no menu command of its own, so the count stays at one.
    EXPECT_EQ(RecordedHostServiceCalls().menuCommands.size(), 1u) << "the menu stays loaded at the stop";
}

// Unloaded and loaded again in one run of the host: the menu is loaded again and the commands are
// registered again.
TEST(ModuleStart, SecondLoadRepeatsMenuAndRegistration)
{
    // Cleared once before the loop, so the counts add up: after load n there are n recorded host
    // commands and n menu commands.
    RecordedHostServiceCalls() = {};
    for (int load = 1; load <= 2; ++load)
    {
        ModuleLibrary library;
        StartedModule started(library);
        EXPECT_EQ(RecordedHostServiceCalls().commands.size(), static_cast<size_t>(load));
        EXPECT_EQ(RecordedHostServiceCalls().menuCommands.size(), static_cast<size_t>(load));
        EXPECT_FALSE(FindCommand(L"Tarvex").isNull());
    }
    // The last library has gone out of scope, so the command must be unregistered again.
    EXPECT_TRUE(FindCommand(L"Tarvex").isNull());
}
} // namespace tarvex_test
