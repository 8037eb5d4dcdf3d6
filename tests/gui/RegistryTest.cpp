/*
 * Exercises QVLRegistry, which keeps registry-style keys and values in settings files inside a
 * folder for each root under the configuration directory. The fixture gives every test its own
 * temporary configuration folder and points XDG_CONFIG_HOME at it for the test's lifetime. Each
 * test opens a key with SetKey before it reads or writes. It then checks the values, where the
 * files land, what happens to damaged files, and the problems reported through
 * TakeSettingsProblems. That list is shared, so tests call it once first to clear entries left by
 * earlier work.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <sys/stat.h>

#include "../framework/TestSupport.h"
#include "framework/TextEncoding.h"
#include "gui/QVLRegistry.h"
#include "gui/SettingsProblems.h"

namespace fs = std::filesystem;

namespace
{
// Traced through the first test, this maps to a file name that is lower-cased, has each backslash
// turned into a dot and ends in ".ini".
const wchar_t* const kKey = L"Software\\Quorvel\\Tarvex for IntelliCAD";

// Points the settings at a fresh folder for one test.
class RegistryTest : public ::testing::Test
{
protected:
    // Members are built in declaration order, so the folder exists before the guard reads its
    // path. On teardown the variable is restored before the folder is removed.
    testsupport::TempFolder config{"config"};
    testsupport::EnvironmentGuard xdg{"XDG_CONFIG_HOME", config.path().c_str()};

    // Uses a throwaway registry to learn the path. Setting a key writes no settings file, as
    // NothingStoredReadsAsTheDefaults checks, so calling this does not disturb what the tests
    // inspect.
    fs::path SettingsFile()
    {
        QVLRegistry registry;
        registry.SetKey(kKey, 1);
        // GetSettingsFile returns wide text, and it is converted to UTF-8 so std::filesystem gets
        // a narrow path.
        return fs::path(framework::ToUtf8(registry.GetSettingsFile()));
    }

    // Plants exact bytes as the settings file, including NUL bytes, which is why binary mode is
    // used.
    void WriteRaw(const std::string& text)
    {
        fs::create_directories(SettingsFile().parent_path());
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete before the registry reads it.
        std::ofstream(SettingsFile(), std::ios::binary) << text;
    }
};

std::string ReadAll(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
} // namespace

TEST_F(RegistryTest, ValuesWrittenAreReadBackByANewObject)
{
    {
        // The inner block ends the writer's life before the reader is made, so the values must
        // come from the file.
        QVLRegistry registry;
        ASSERT_EQ(registry.SetKey(kKey, 1), 1);
        EXPECT_EQ(registry.WriteInt(L"Surface Type", 1), 1);
        EXPECT_EQ(registry.WriteInt(L"Mesh Type", -1), 1);
        EXPECT_EQ(registry.WriteBool(L"Warning", 0), 1);
        // Leading and trailing spaces, a percent sequence, a non-ASCII letter and a newline must
        // all come back unchanged.
        EXPECT_EQ(registry.WriteString(L"Last File", L" /data/my part%20\u00e9.igs\nsecond line "), 1);
        // The name holds the characters an INI line uses for its syntax.
        EXPECT_EQ(registry.WriteInt(L"Odd = name; [x]", 7), 1);
    }
    QVLRegistry registry;
    // Passing 0 as the second argument succeeds here only because the key now exists. A trailing
    // backslash and a different case still reach the same file.
    ASSERT_EQ(registry.SetKey(L"software\\QUORVEL\\Tarvex for IntelliCAD\\", 0), 1)
        << "key names ignore case";
    EXPECT_EQ(registry.ReadInt(L"Surface Type", 0), 1);
    EXPECT_EQ(registry.ReadInt(L"MESH TYPE", 0), -1) << "value names ignore case";
    EXPECT_EQ(registry.ReadBool(L"Warning", 1), 0);
    EXPECT_EQ(registry.ReadString(L"Last File", L""), CString(L" /data/my part%20\u00e9.igs\nsecond line "));
    EXPECT_EQ(registry.ReadInt(L"Odd = name; [x]", 0), 7);
    EXPECT_EQ(registry.ReadInt(L"Not There", 42), 42);

    const fs::path file = SettingsFile();
    // Each root key gets its own folder under the configuration directory.
    EXPECT_EQ(file.parent_path(), config.path() / "quorvel-registry" / "HKEY_CURRENT_USER");
    EXPECT_EQ(file.filename(), "software.quorvel.tarvex for intellicad.ini");
    // Only the settings file and a lock file may remain, so writing leaves no temporary files
    // behind.
    for (const auto& entry : fs::directory_iterator(file.parent_path()))
        EXPECT_TRUE(entry.path() == file || entry.path().filename() == ".lock")
            << "left behind: " << entry.path();
}

TEST_F(RegistryTest, AValueStoredAlreadyIsNotWrittenAgain)
{
    QVLRegistry registry;
    ASSERT_EQ(registry.SetKey(kKey, 1), 1);
    ASSERT_EQ(registry.WriteInt(L"Surface Type", 1), 1);
    // Each write replaces the file with a new one: the same file means no write.
    const auto inode = [&]
    {
        struct stat status
        {
        };
        ::stat(SettingsFile().c_str(), &status);
        return status.st_ino;
    };
    const auto first = inode();
    // Writing the value already stored keeps the same inode.
    EXPECT_EQ(registry.WriteInt(L"Surface Type", 1), 1);
    EXPECT_EQ(inode(), first);
    // A changed value replaces the file, so its inode differs.
    EXPECT_EQ(registry.WriteInt(L"Surface Type", 0), 1);
    EXPECT_NE(inode(), first);
    EXPECT_EQ(registry.ReadInt(L"Surface Type", 5), 0);
}

TEST_F(RegistryTest, NothingStoredReadsAsTheDefaults)
{
    QVLRegistry registry;
    // The second argument 0 means the key must already exist. It does not, so the call fails and
    // leaves the object without a key.
    EXPECT_EQ(registry.SetKey(kKey, 0), 0) << "a key that must exist but does not";
    EXPECT_EQ(registry.PathIsValid(), 0);
    EXPECT_EQ(registry.ReadInt(L"Surface Type", 3), 3) << "no key set";
    // Without a key, reads give the default and writes report 0.
    EXPECT_EQ(registry.WriteInt(L"Surface Type", 1), 0) << "no key set: nothing written";
    // With the second argument 1 the key is accepted even though no file exists yet.
    ASSERT_EQ(registry.SetKey(kKey, 1), 1);
    EXPECT_EQ(registry.PathIsValid(), 1);
    EXPECT_EQ(registry.ReadInt(L"Surface Type", 0), 0);
    EXPECT_EQ(registry.ReadBool(L"Warning", 1), 1);
    EXPECT_FALSE(fs::exists(SettingsFile())) << "reading creates nothing";
}

TEST_F(RegistryTest, ADamagedFileReadsAsTheDefaultsAndIsKeptAside)
{
    const std::vector<std::pair<const char*, std::string>> damaged = {
        {"binary garbage", std::string("\x00\xff\xfe[Values\x01\x02=\x03", 12)},
        {"cut short", "[Values]\nSurface Ty"},
        {"not a number", "[Values]\nSurface Type=1x\nWarning=maybe\n"},
        {"out of range", "[Values]\nSurface Type=99999999999\nWarning=\n"},
        {"no section", "Surface Type=1\nWarning=0\n"},
        {"empty", ""},
    };
    // Every kind of damage must read as the defaults, never as a partial value.
    for (const auto& [what, text] : damaged)
    {
        SCOPED_TRACE(what);
        // Each case overwrites the same file. A fresh object then opens it, so each case starts
        // from the file alone.
        WriteRaw(text);
        QVLRegistry registry;
        ASSERT_EQ(registry.SetKey(kKey, 1), 1);
        EXPECT_EQ(registry.ReadInt(L"Surface Type", 0), 0);
        EXPECT_EQ(registry.ReadBool(L"Warning", 1), 1);
    }

    // This file has no section and a line without '='.
    WriteRaw("Surface Type=1\ngarbage\n");
    QVLRegistry registry;
    registry.SetKey(kKey, 1);
    // Writing over a damaged file succeeds. The old bytes are moved unchanged to the same name
    // plus ".damaged".
    ASSERT_EQ(registry.WriteInt(L"Mesh Type", 2), 1);
    EXPECT_EQ(registry.ReadInt(L"Mesh Type", 0), 2);
    EXPECT_EQ(ReadAll(SettingsFile().string() + ".damaged"), "Surface Type=1\ngarbage\n");
}

TEST_F(RegistryTest, AFolderInPlaceOfTheFileReadsAsDefaultsAndIsKeptAside)
{
    // A folder, with something inside it, sits where the settings file should be.
    fs::create_directories(SettingsFile() / "inside");
    QVLRegistry registry;
    ASSERT_EQ(registry.SetKey(kKey, 1), 1);
    EXPECT_EQ(registry.ReadInt(L"Surface Type", 5), 5);
    // The write moves the whole folder aside, contents included, and then creates a regular file.
    EXPECT_EQ(registry.WriteInt(L"Surface Type", 1), 1);
    EXPECT_EQ(registry.ReadInt(L"Surface Type", 5), 1);
    EXPECT_TRUE(fs::is_directory(SettingsFile().string() + ".damaged/inside"));
}

// Regression: a named pipe in place of the file held the reader for ever.
TEST_F(RegistryTest, ANamedPipeIsNotWaitedForAndTheProblemsAreNoted)
{
    using Kind = qvlgui::SettingsProblem::Kind;
    // Clears problems noted by earlier tests so that only this test's problems are compared.
    qvlgui::TakeSettingsProblems();
    fs::create_directories(SettingsFile().parent_path());
    ASSERT_EQ(::mkfifo(SettingsFile().c_str(), 0600), 0);
    QVLRegistry registry;
    ASSERT_EQ(registry.SetKey(kKey, 1), 1);
    // Reading must not block on opening the FIFO. Two reads still produce only one unreadable
    // entry.
    EXPECT_EQ(registry.ReadInt(L"Surface Type", 5), 5);
    EXPECT_EQ(registry.ReadInt(L"Mesh Type", 5), 5);
    EXPECT_EQ(registry.WriteInt(L"Surface Type", 1), 1);
    const std::string reason = "it is a named pipe, not a regular file";
    const std::vector<qvlgui::SettingsProblem> expected = {
        {Kind::kUnreadable, SettingsFile().string(), reason},
        {Kind::kMovedAside, SettingsFile().string(), reason}};
    // The entries come in the order they happen: the failed read, then the pipe moved aside by the
    // write.
    EXPECT_EQ(qvlgui::TakeSettingsProblems(), expected) << "each told once";
    EXPECT_TRUE(qvlgui::TakeSettingsProblems().empty());
    // After the write a regular file holds the new value.
    EXPECT_EQ(registry.ReadInt(L"Surface Type", 5), 1);
}

TEST_F(RegistryTest, AWriteThatFailsLeavesTheStoredValues)
{
    QVLRegistry registry;
    registry.SetKey(kKey, 1);
    ASSERT_EQ(registry.WriteInt(L"Surface Type", 1), 1);
    // Kept so the file can be checked unchanged after the failed write.
    const std::string before = ReadAll(SettingsFile());
    const std::string file = SettingsFile().string();
    {
        // The configuration folder now lies below a file, so no folder can be made there.
        testsupport::EnvironmentGuard blocked("XDG_CONFIG_HOME",
                                              (SettingsFile().string() + "/below").c_str());
        // This object's configuration folder would have to lie beneath the existing settings file,
        // so it cannot be created.
        QVLRegistry elsewhere;
        ASSERT_EQ(elsewhere.SetKey(kKey, 1), 1);
        qvlgui::TakeSettingsProblems();
        // The failure is returned as 0 and noted as a single problem whose reason names the file
        // that is in the way.
        EXPECT_EQ(elsewhere.WriteInt(L"Surface Type", 0), 0);
        const std::vector<qvlgui::SettingsProblem> problems = qvlgui::TakeSettingsProblems();
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].kind, qvlgui::SettingsProblem::Kind::kUnwritable);
        EXPECT_EQ(problems[0].reason, file + " is not a folder");
    }
    // The guard has restored the variable, so this reads the original file, which the failed write
    // left intact.
    EXPECT_EQ(ReadAll(SettingsFile()), before);
    EXPECT_EQ(registry.ReadInt(L"Surface Type", 0), 1);
}

TEST_F(RegistryTest, KeyPathsStayInsideTheSettingsFolder)
{
    const fs::path root = config.path() / "quorvel-registry" / "HKEY_CURRENT_USER";
    // Parent references, both slash kinds, an absolute path, a leading dot, dots in names,
    // non-ASCII letters, and tab and newline characters.
    const std::vector<const wchar_t*> paths = {
        L"..\\..\\..\\evil",        L"a/../../b",           L"/etc/passwd", L".hidden", L"dots.in.names\\x",
        L"\u00e9t\u00e9\\Cl\u00e9", L"tab\there\\nl\nhere",
    };
    std::set<fs::path> files;
    for (const wchar_t* path : paths)
    {
        SCOPED_TRACE(framework::ToUtf8(path));
        QVLRegistry registry;
        ASSERT_EQ(registry.SetKey(path, 1), 1);
        ASSERT_EQ(registry.WriteInt(L"v", 1), 1);
        fs::path file(framework::ToUtf8(registry.GetSettingsFile()));
        // Whatever the key holds, its file lands directly in the root folder, is not hidden and is
        // a regular file.
        EXPECT_EQ(file.parent_path(), root);
        EXPECT_NE(file.filename().string()[0], '.');
        EXPECT_TRUE(fs::is_regular_file(file));
        files.insert(file);
    }
    // Seven keys giving seven distinct files shows that no two of them were mapped onto the same
    // name.
    EXPECT_EQ(files.size(), paths.size()) << "different keys, different files";
    // Keys that are empty or hold only separators are refused.
    for (const wchar_t* empty : {L"", L"\\", L"\\\\\\"})
        EXPECT_EQ(QVLRegistry().SetKey(empty, 1), 0);
    EXPECT_EQ(QVLRegistry().SetKey(CString(std::wstring(300, L'k')), 1), 0) << "too long for a file name";
}

TEST_F(RegistryTest, RootsAreSeparateAndCopiesKeepTheKey)
{
    QVLRegistry user;
    user.SetKey(kKey, 1);
    user.WriteInt(L"Surface Type", 1);
    QVLRegistry machine;
    // A root handle that is not recognised is refused with 0.
    EXPECT_EQ(machine.SetRootKey(reinterpret_cast<HKEY>(0x1234)), 0);
    ASSERT_EQ(machine.SetRootKey(HKEY_LOCAL_MACHINE), 1);
    machine.SetKey(kKey, 1);
    // The machine root has its own folder, so the value the user root wrote is not seen here.
    EXPECT_EQ(machine.ReadInt(L"Surface Type", 0), 0);

    // Copy construction keeps both the root and the key path.
    QVLRegistry copy(machine);
    EXPECT_EQ(copy.GetRootKey(), HKEY_LOCAL_MACHINE);
    EXPECT_EQ(copy.GetCurrentPath(), CString(kKey));
    // Assignment takes over the user root and key, so the copy reads the file the user object
    // wrote.
    copy = user;
    EXPECT_EQ(copy.GetRootKey(), HKEY_CURRENT_USER);
    EXPECT_EQ(copy.ReadInt(L"Surface Type", 0), 1) << "the copy addresses the same key";
}

// Without the fixture, XDG_CONFIG_HOME is set to a relative path, which the XDG base directory
// rules say to ignore. The registry therefore falls back to .config under HOME.
TEST(RegistryFolder, FallsBackToTheHomeConfigurationFolder)
{
    testsupport::TempFolder home("home");
    testsupport::EnvironmentGuard homeVar("HOME", home.path().c_str());
    testsupport::EnvironmentGuard relative("XDG_CONFIG_HOME", "relative/ignored");
    QVLRegistry registry;
    registry.SetKey(kKey, 1);
    ASSERT_EQ(registry.WriteBool(L"Warning", 1), 1);
    EXPECT_TRUE(fs::exists(home.path() / ".config" / "quorvel-registry" / "HKEY_CURRENT_USER" /
                           "software.quorvel.tarvex for intellicad.ini"));
}
