// Saving to a file: any path works, the target is replaced only by a complete drawing, and a
// save that fails leaves an earlier drawing and the folder as they were.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "EveryKindDrawing.h"
#include "testsupport/Files.h"
#include "testsupport/TempFolder.h"
#include "dxf/DxfFile.h"
#include "framework/TextEncoding.h"

namespace
{
using namespace dxftest;
using namespace testsupport;

// The message is turned into UTF-8 so it can be searched with std::string::find.
std::string messageOf(const dxf::SaveResult& result)
{
    return framework::ToUtf8(result.message.str());
}

// Names are sorted so that comparisons do not depend on directory order. Every entry counts, so a
// leftover temporary file makes the list differ.
std::vector<std::string> namesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Each line gets its own end point, and 1.0 / (i + 1) gives coordinates that are not whole
// numbers. For example, i = 2 gives (2, 0.333…, 0).
OdDbDatabasePtr drawingOfLines(int count)
{
    OdDbDatabasePtr database = OdDbDatabase::createObject();
    for (int i = 0; i < count; ++i)
    {
        OdDbLinePtr line = OdDbLine::createObject();
        line->setEndPoint(OdGePoint3d(i, 1.0 / (i + 1), 0.0));
        Append(database->getModelSpaceId(), line);
    }
    return database;
}

// Lets writes past a size fail as a full disk would, for the time of a test.
class FileSizeLimit
{
public:
    // Only the soft limit is lowered; the hard limit stays. SIGXFSZ is ignored, because by default
    // it ends the process; ignored, a write past the limit fails instead.
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Restores the saved limit and the earlier handler, so later tests can write files of any
    // size.
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }

private:
    // The limits in force before the test, put back by the destructor.
    rlimit m_saved{};
    // The SIGXFSZ handler std::signal returned, put back by the destructor.
    void (*m_handler)(int) = nullptr;
};

TEST(DxfSave, PathsWithSpacesAndLettersBeyondAsciiWork)
{
    TempFolder folder;
    const std::string subfolder = folder.file("Zeichnungen \u00e4\u00f6\u00fc \u6f22\u5b57");
    std::filesystem::create_directory(subfolder);
    const std::string path = subfolder + "/Plan Erdgescho\u00df \u20ac.dxf";
    OdDbDatabasePtr database = drawingOfLines(3);
    // The UTF-8 path is turned into a wide string for OdString, so the names beyond ASCII reach
    // SaveDxf intact.
    const dxf::SaveResult saved = dxf::SaveDxf(*database, OdString(framework::FromUtf8(path)));
    ASSERT_TRUE(saved) << messageOf(saved);
    EXPECT_EQ(saved.report.entitiesWritten, 3u);
    // Nothing but the drawing is left in the folder.
    EXPECT_EQ(namesIn(subfolder), std::vector<std::string>{"Plan Erdgescho\u00df \u20ac.dxf"});
    const dxf::OpenResult opened = dxf::OpenDxf(OdString(framework::FromUtf8(path)));
    ASSERT_TRUE(opened) << opened.message.c_str();
    EXPECT_EQ(opened.report.entitiesRead, 3u);
}

TEST(DxfSave, SavingAgainReplacesTheDrawingAndKeepsItsPermissions)
{
    TempFolder folder;
    const std::string path = folder.file("plan.dxf");
    ASSERT_TRUE(dxf::SaveDxf(*drawingOfLines(1), OdString(path.c_str())));
    ::chmod(path.c_str(), 0640);
    ASSERT_TRUE(dxf::SaveDxf(*drawingOfLines(5), OdString(path.c_str())));
    struct stat info;
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The & 07777 mask drops the file type bits, leaving only the permission bits.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(dxf::OpenDxf(OdString(path.c_str())).report.entitiesRead, 5u);
    // Saving again leaves no extra file beside the drawing.
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"plan.dxf"});
}

TEST(DxfSave, SavingThroughALinkReplacesTheFileItNames)
{
    TempFolder folder;
    const std::string target = folder.file("real.dxf");
    const std::string link = folder.file("link.dxf");
    ASSERT_TRUE(dxf::SaveDxf(*drawingOfLines(1), OdString(target.c_str())));
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    ASSERT_TRUE(dxf::SaveDxf(*drawingOfLines(2), OdString(link.c_str())));
    // The link must still be a link afterwards, and the file it names must hold the new drawing.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(dxf::OpenDxf(OdString(target.c_str())).report.entitiesRead, 2u);
}

TEST(DxfSave, AFailedWriteLeavesTheEarlierDrawingAndNoTemporaryFile)
{
    TempFolder folder;
    const std::string path = folder.file("plan.dxf");
    ASSERT_TRUE(dxf::SaveDxf(*drawingOfLines(2), OdString(path.c_str())));
    const std::string before = ReadFile(path);
    dxf::SaveResult saved;
    {
        // The new drawing is far larger than the limit: the disk "fills" half-way.
        FileSizeLimit limit(before.size() + 4096);
        saved = dxf::SaveDxf(*drawingOfLines(20000), OdString(path.c_str()));
    }
    EXPECT_FALSE(saved);
    EXPECT_NE(messageOf(saved).find("Cannot save"), std::string::npos) << messageOf(saved);
    // The earlier drawing is unchanged byte for byte.
    EXPECT_EQ(ReadFile(path), before);
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"plan.dxf"});
}

// A path that must fail: `name` labels the failure, and `says` is text the error message must
// contain.
struct BadTarget
{
    const char* name;
    std::string path;
    const char* says;
};

TEST(DxfSave, TargetsThatCannotBeWrittenFailWithTheirReason)
{
    TempFolder folder;
    const std::string readOnly = folder.file("read only");
    std::filesystem::create_directory(readOnly);
    ::chmod(readOnly.c_str(), 0555);
    // Permissions do not stop the super-user; a kernel file system does.
    const std::string readOnlyTarget = ::geteuid() == 0 ? "/sys/tarvex-dxf-test.dxf" : readOnly + "/plan.dxf";
    // Each target pairs a path with the text expected in its error; the empty path has no file
    // name.
    const BadTarget targets[] = {{"missing folder", folder.file("no such folder/plan.dxf"), "does not exist"},
                                 {"read-only folder", readOnlyTarget, "permission denied"},
                                 {"a folder", folder.path(), "is a folder"},
                                 {"no name", "", "no file name"}};
    OdDbDatabasePtr database = drawingOfLines(1);
    for (const BadTarget& target : targets)
    {
        const dxf::SaveResult saved = dxf::SaveDxf(*database, OdString(target.path.c_str()));
        EXPECT_FALSE(saved) << target.name;
        EXPECT_NE(messageOf(saved).find(target.says), std::string::npos)
            << target.name << ": " << messageOf(saved);
        // No regular file may be left at the target. A folder is accepted, since the "a folder"
        // target already is one.
        EXPECT_FALSE(FileExists(target.path) && !std::filesystem::is_directory(target.path)) << target.name;
    }
    // The failed save left nothing in the read-only folder.
    EXPECT_TRUE(namesIn(readOnly).empty());
}
} // namespace
