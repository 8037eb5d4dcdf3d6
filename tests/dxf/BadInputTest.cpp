// Files that are no drawing, or not a whole one, end in a clear message and no drawing at all;
// a drawing with parts the reader does not know opens with those parts counted.
#include <gtest/gtest.h>

#include <random>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "EveryKindDrawing.h"
#include "testsupport/Files.h"
#include "testsupport/PeakMemory.h"
#include "testsupport/TempFolder.h"
#include "dxf/DxfFile.h"
#include "framework/TextEncoding.h"

namespace
{
using namespace dxftest;
using namespace testsupport;

std::string messageOf(const dxf::OpenResult& result)
{
    return framework::ToUtf8(result.message.str());
}

// A valid drawing of `circles` circles as text.
std::string smallDrawing(int circles = 3)
{
    OdDbDatabasePtr database = OdDbDatabase::createObject();
    for (int i = 0; i < circles; ++i)
    {
        OdDbCirclePtr circle = OdDbCircle::createObject();
        circle->setCenter(OdGePoint3d(i, 2.0 * i, 0.0));
        circle->setRadius(1.0 + i);
        Append(database->getModelSpaceId(), circle);
    }
    dxf::TagCollector sink;
    dxf::WriteDxf(*database, sink);
    return sink.fileText();
}

std::string entitiesSection(const std::string& entities)
{
    return "0\nSECTION\n2\nENTITIES\n" + entities + "0\nENDSEC\n0\nEOF\n";
}

struct BadFile
{
    const char* name;
    std::string content;
    // A part of the message that says what is wrong.
    const char* says;
};

TEST(DxfBadInput, FilesThatAreNoWholeDrawingFailWithAClearMessage)
{
    const std::string drawing = smallDrawing();
    const std::size_t eof = drawing.rfind("  0\nEOF");
    const BadFile files[] = {
        {"empty", "", "empty"},
        {"blank lines", "\n\n  \r\n", "empty"},
        {"binary DXF", std::string("AutoCAD Binary DXF\r\n\x1a\0", 22) + "\x00\x00", "binary DXF"},
        {"binary data", std::string("PK\x03\x04\0\0\x14\0", 8), "not a DXF file"},
        {"some text", "Dear reader,\nthis is a letter.\n", "line 1: group code expected"},
        {"pairs without sections", "999\ncomment\n0\nLINE\n10\n1.0\n", "not a DXF file"},
        {"cut before EOF", drawing.substr(0, eof), "truncated"},
        {"cut in half", drawing.substr(0, drawing.size() / 2), ""},
        {"cut after a group code", drawing.substr(0, drawing.find(" 40\n") + 4), "before its value"},
        {"a word for a number", entitiesSection("0\nLINE\n8\n0\n10\nabc\n20\n0.0\n"),
         "line 10: a number expected for group code 10"},
        {"not a number", entitiesSection("0\nCIRCLE\n10\nnan\n40\n1.0\n"), "a number expected"},
        {"group code out of range", entitiesSection("0\nLINE\n99999\n1.0\n"), "group code expected"},
        {"integer expected", entitiesSection("0\nLWPOLYLINE\n70\nthree\n"), "an integer expected"}};
    for (const BadFile& file : files)
    {
        const dxf::OpenResult opened = dxf::ReadDxf(file.content);
        EXPECT_FALSE(opened) << file.name;
        EXPECT_TRUE(opened.database.isNull()) << file.name;
        EXPECT_FALSE(opened.message.isEmpty()) << file.name;
        EXPECT_NE(messageOf(opened).find(file.says), std::string::npos)
            << file.name << ": " << messageOf(opened);
        EXPECT_EQ(opened.report.entitiesRead, 0u) << file.name;
    }
}

TEST(DxfBadInput, EveryCutOfADrawingFailsWithAMessage)
{
    const std::string drawing = smallDrawing();
    const std::size_t eof = drawing.rfind("  0\nEOF");
    for (std::size_t length = 0; length < eof; length += 7)
    {
        const dxf::OpenResult opened = dxf::ReadDxf(drawing.substr(0, length));
        EXPECT_FALSE(opened) << "cut at " << length;
        EXPECT_FALSE(opened.message.isEmpty()) << "cut at " << length;
    }
}

TEST(DxfBadInput, MissingUnreadableAndFolderPathsFailWithTheirReason)
{
    TempFolder folder;
    const std::string missing = folder.file("no such drawing \u00e9.dxf");
    const dxf::OpenResult notThere = dxf::OpenDxf(OdString(missing.c_str()));
    EXPECT_FALSE(notThere);
    EXPECT_NE(messageOf(notThere).find("does not exist"), std::string::npos) << messageOf(notThere);
    EXPECT_NE(messageOf(notThere).find(missing), std::string::npos) << messageOf(notThere);

    const dxf::OpenResult aFolder = dxf::OpenDxf(OdString(folder.path().c_str()));
    EXPECT_FALSE(aFolder);
    EXPECT_NE(messageOf(aFolder).find("folder"), std::string::npos) << messageOf(aFolder);

    const dxf::OpenResult noName = dxf::OpenDxf(OdString());
    EXPECT_FALSE(noName);
    EXPECT_NE(messageOf(noName).find("no file name"), std::string::npos) << messageOf(noName);
}

// A file that is no drawing is refused after a look at its start: a gigabyte of it (stored sparse)
// costs no more memory than a small one. A drawing longer than that look opens as before.
TEST(DxfBadInput, LargeFilesThatAreNoDrawingAreRefusedAfterALookAtTheirStart)
{
    struct Case
    {
        const char* name;
        std::string head; // zero bytes follow, up to a gigabyte
        const char* says;
    };
    const Case cases[] = {
        {"binary data", "PK\x03\x04", "binary data"},
        {"binary DXF", "AutoCAD Binary DXF\r\n\x1a", "binary DXF"},
        {"text without line breaks", std::string(100000, 'a'), "line 1: group code expected"},
        {"blanks without line breaks", std::string(100000, ' '), "line 1: group code expected"}};
    TempFolder folder;
    const auto file = folder.file("large.dxf");
    for (const Case& c : cases)
    {
        WriteSparseFile(file, c.head, std::uintmax_t(1) << 30);
        const std::size_t before = PeakResidentBytes();
        const dxf::OpenResult opened = dxf::OpenDxf(OdString(file.c_str()));
        EXPECT_LT(PeakResidentBytes() - before, std::size_t(64) << 20) << c.name;
        EXPECT_FALSE(opened) << c.name;
        EXPECT_NE(messageOf(opened).find(c.says), std::string::npos) << c.name << ": " << messageOf(opened);
    }

    const std::string drawing = smallDrawing(2000);
    ASSERT_GT(drawing.size(), std::size_t(1) << 17);
    WriteFile(file, drawing);
    const dxf::OpenResult large = dxf::OpenDxf(OdString(file.c_str()));
    ASSERT_TRUE(large) << messageOf(large);
    EXPECT_EQ(large.report.entitiesRead, 2000u);
}

// A name of tens of megabytes (a damaged or hostile file) is no name the drawing can hold: it
// stays in the file's text, is written back from there, and no copy of it is made to look it up
// or to show it, so opening and saving cost a few times the file, not tens of times.
TEST(DxfBadInput, AHugeLayerNameCostsNoCopiesOfIt)
{
    const std::string name(30 << 20, 'L');
    const std::string drawing =
        "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n0\nENDSEC\n"
        "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nLAYER\n5\n10\n2\n" +
        name + "\n70\n0\n62\n7\n0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nLINE\n5\n20\n8\n" + name +
        "\n10\n0.0\n20\n0.0\n11\n1.0\n21\n1.0\n0\nENDSEC\n0\nEOF\n";
    TempFolder folder;
    const auto file = folder.file("huge name.dxf");
    const auto saved = folder.file("saved.dxf");
    WriteFile(file, drawing);
    const std::size_t before = PeakResidentBytes();
    {
        const dxf::OpenResult opened = dxf::OpenDxf(OdString(file.c_str()));
        ASSERT_TRUE(opened) << messageOf(opened);
        EXPECT_EQ(opened.report.entitiesRead, 1u);
        for (const OdString& warning : opened.report.warnings)
            EXPECT_LT(warning.getLength(), 200) << "a warning of " << warning.getLength() << " characters";
        const dxf::SaveResult result = dxf::SaveDxf(*opened.database, OdString(saved.c_str()));
        ASSERT_TRUE(result) << result.message.c_str();
    }
    EXPECT_LT(PeakResidentBytes() - before, 4 * drawing.size());
    const std::string text = ReadFile(saved);
    EXPECT_NE(text.find("\n  8\n" + name + "\n"), std::string::npos);
    EXPECT_NE(text.find("\n  2\n" + name + "\n"), std::string::npos);
}

// A pipe or a device is refused by its type, at once: reading one would wait for a writer or
// never end.
TEST(DxfBadInput, PipesDevicesAndSocketsAreRefusedWithoutWaiting)
{
    TempFolder folder;
    const std::string fifo = folder.file("pipe.dxf").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string socketPath = folder.file("socket.dxf").string();
    const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(socketPath.size(), sizeof(address.sun_path));
    socketPath.copy(address.sun_path, socketPath.size());
    ASSERT_EQ(::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    const std::string link = folder.file("link to pipe.dxf").string();
    ASSERT_EQ(::symlink(fifo.c_str(), link.c_str()), 0);

    const std::pair<std::string, const char*> cases[] = {{fifo, " named pipe"},
                                                         {link, " named pipe"},
                                                         {"/dev/zero", " character device"},
                                                         {"/dev/null", " character device"},
                                                         {socketPath, " socket"}};
    for (const auto& [path, says] : cases)
    {
        const dxf::OpenResult opened = dxf::OpenDxf(OdString(path.c_str()));
        EXPECT_FALSE(opened) << path;
        EXPECT_NE(messageOf(opened).find(std::string("not a regular file but a") + says), std::string::npos)
            << path << ": " << messageOf(opened);
    }
    ::close(listening);
}

// A file without $ACADVER is read as one older than R2000: what the drawing cannot hold and R2000
// has no subclasses for is lost, and counted; a DIMENSION, and a CIRCLE and an ARC whose values the
// drawing refuses, are kept to be raised on saving.
TEST(DxfBadInput, UnknownAndInvalidEntitiesAreSkippedAndCountedTheRestOpens)
{
    const std::string entities = "0\nLEADER\n8\n0\n10\n1.0\n20\n2.0\n"
                                 "0\nLINE\n8\nWalls\n10\n1.0\n20\n2.0\n30\n0.0\n11\n3.0\n21\n4.0\n31\n0.0\n"
                                 "0\nDIMENSION\n8\n0\n"
                                 "0\nCIRCLE\n8\n0\n10\n0.0\n20\n0.0\n40\n-5.0\n"
                                 "0\nARC\n8\n0\n10\n0.0\n20\n0.0\n40\n1.0\n210\n0.0\n220\n0.0\n230\n0.0\n"
                                 "0\nINSERT\n8\n0\n2\nNowhere\n10\n0.0\n20\n0.0\n"
                                 "0\nSPLINE\n8\n0\n71\n3\n74\n2\n11\n0.0\n21\n0.0\n11\n1.0\n21\n1.0\n"
                                 "0\nVERTEX\n8\n0\n10\n0.0\n20\n0.0\n"
                                 "0\nWIPEOUT\n8\n0\n";
    const dxf::OpenResult opened = dxf::ReadDxf(entitiesSection(entities));
    ASSERT_TRUE(opened) << opened.message.c_str();
    EXPECT_EQ(opened.report.entitiesRead, 2u);
    const std::map<std::string, std::size_t> expected = {{"unknown entity LEADER", 1},
                                                         {"unknown entity VERTEX", 1},
                                                         {"unknown entity WIPEOUT", 1},
                                                         {"SPLINE defined by fit points only", 1}};
    EXPECT_EQ(opened.report.skipped, expected);
    EXPECT_TRUE(opened.report.losesSomething());
    const std::map<std::string, std::size_t> kept = {{"ARC", 1}, {"CIRCLE", 1}, {"DIMENSION", 1}};
    EXPECT_EQ(opened.report.kept, kept);
    // The reference to a block nobody defined is kept, and the user is told.
    bool toldOfBlock = false;
    for (const OdString& warning : opened.report.warnings)
        toldOfBlock = toldOfBlock || warning.find(L"\"Nowhere\" is referenced but not defined") >= 0;
    EXPECT_TRUE(toldOfBlock);
    // The layer the file did not list is made.
    OdDbLayerTablePtr layers = opened.database->getLayerTableId().safeOpenObject();
    EXPECT_TRUE(layers->has(L"Walls"));
}

// The drawing refuses a block reference that makes its block hold itself; the file keeps it, and
// the user hears which block it is.
TEST(DxfBadInput, AReferenceThatWouldHoldItselfIsKeptAndNamed)
{
    const std::string file =
        "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nLoop\n10\n0.0\n20\n0.0\n"
        "0\nINSERT\n8\n0\n2\nLoop\n10\n1.0\n20\n1.0\n0\nENDBLK\n0\nENDSEC\n"
        "0\nSECTION\n2\nENTITIES\n0\nINSERT\n8\n0\n2\nLoop\n10\n0.0\n20\n0.0\n0\nENDSEC\n0\nEOF\n";
    const dxf::OpenResult opened = dxf::ReadDxf(file);
    ASSERT_TRUE(opened) << opened.message.c_str();
    EXPECT_EQ(opened.report.entitiesRead, 1u);
    EXPECT_EQ(opened.report.totalSkipped(), 0u);
    const std::map<std::string, std::size_t> kept = {{"INSERT", 1}};
    EXPECT_EQ(opened.report.kept, kept);
    bool named = false;
    for (const OdString& warning : opened.report.warnings)
        named = named || warning.find(L"block \"Loop\" inserts itself") >= 0;
    EXPECT_TRUE(named);
}
} // namespace

namespace
{
// Damaged copies of a drawing with every kind: lines dropped, swapped or changed. Each either
// opens or fails with a message; none may crash or throw.
TEST(DxfBadInput, DamagedDrawingsOpenOrFailButNeverCrash)
{
    dxf::TagCollector sink;
    dxf::WriteDxf(*dxftest::MakeEveryKindDrawing(), sink);
    std::vector<std::string> lines;
    {
        const std::string text = sink.fileText();
        std::size_t start = 0;
        for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            lines.push_back(text.substr(start, end - start));
    }
    const char* replacements[] = {"0", "-1", "70000", "1e308", "-0.0", "", "SEQEND", "VERTEX", "99", "330"};
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round)
    {
        std::vector<std::string> damaged = lines;
        for (int change = 0; change < 3; ++change)
        {
            const std::size_t at = random() % damaged.size();
            switch (random() % 3)
            {
            case 0:
                damaged.erase(damaged.begin() + static_cast<long>(at));
                break;
            case 1:
                std::swap(damaged[at], damaged[random() % damaged.size()]);
                break;
            default:
                damaged[at] = replacements[random() % std::size(replacements)];
                break;
            }
        }
        std::string text;
        for (const std::string& line : damaged)
            text += line + "\n";
        dxf::OpenResult opened;
        ASSERT_NO_THROW(opened = dxf::ReadDxf(text)) << "round " << round;
        EXPECT_TRUE(opened || !opened.message.isEmpty()) << "round " << round;
    }
}
} // namespace
