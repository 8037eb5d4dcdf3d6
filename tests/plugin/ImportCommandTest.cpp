// The command Tarvex end to end inside the host's drawing: its ways out, and what each element read
// becomes in model space.
#include <gtest/gtest.h>

#include "CommandSession.h"
#include "DrawingContents.h"
#include "ExpectedEntities.h"
#include "testsupport/FixtureFiles.h"
#include "QVLBrelix.h"
#include "framework/DialogSession.h"
#include "framework/MessageBox.h"
#include "framework/ModuleState.h"
#include "framework/TextEncoding.h"
#include "testsupport/Files.h"

using namespace testsupport;

namespace tarvex_test
{
namespace
{
const std::wstring kCaption = L"Tarvex for Bricscad 9 version 1.0";
const std::wstring kCancelled = L"Failure [Command cancelled]\n";

std::wstring ImportedReport(long count)
{
    return L"Successfully imported " + std::to_wstring(count) + L" objects\n";
}

// Answers both dialogs: the file, then the options as given.
void AnswerImport(CommandSession& session, const std::filesystem::path& file, int surfaceType, int meshType)
{
    session.ui().AnswerFileDialog(framework::FromUtf8(file.string()));
    session.ui().AnswerDialog(
        [=](framework::DialogSession& dialog)
        {
            dialog.Click(8000);
            dialog.Select(200, meshType);
            dialog.Click(surfaceType == 0 ? 8000 : 8001);
            dialog.Ok();
        });
}

// A command context of the editor that is not a drawing's.
class EditorContext : public OdEdCommandContext
{
public:
    OdEdUserIO* userIO() override { return nullptr; }
    OdRxObject* baseDatabase() override { return nullptr; }
};

// A command line that cannot select in a drawing.
class EditorUserIO : public OdEdUserIO
{
public:
    void putString(const OdString&) override {}
    OdString getString(const OdString&, int, const OdString&) override { throw OdEdCancel(); }
};
} // namespace

TEST(ImportCommand, WithoutDrawingOnlyWarns)
{
    // No context at all, and a drawing command context with no drawing behind it.
    for (const bool withContext : {false, true})
    {
        SCOPED_TRACE(withContext ? "context without a drawing" : "no context");
        CommandSession session;
        if (withContext)
        {
            OdDbCommandContextPtr context = OdDbCommandContext::createObject(nullptr, session.userIO());
            odedRegCmds()->executeCommand(OdString(L"Tarvex"), context.get());
        }
        else
            session.RunWithoutDrawing(L"Tarvex");
        ASSERT_EQ(session.ui().MessageBoxes().size(), 1u);
        const framework::MessageBoxRequest& box = session.ui().MessageBoxes().front();
        EXPECT_EQ(box.text, L"This command needs an active drawing");
        EXPECT_EQ(box.caption, kCaption);
        EXPECT_EQ(box.flags, MB_ICONWARNING);
        EXPECT_EQ(box.owner, nullptr);
        EXPECT_TRUE(session.ui().FileDialogs().empty());
        EXPECT_EQ(session.TakeOutput(), L"");
    }
}

TEST(ImportCommand, ContextsOfTheWrongKindRaise)
{
    CommandSession session;
    OdStaticRxObject<EditorContext> editorContext;
    EXPECT_THROW(odedRegCmds()->executeCommand(OdString(L"Tarvex"), &editorContext),
                 OdError_NotThatKindOfClass);

    OdStaticRxObject<EditorUserIO> editorIO;
    OdDbCommandContextPtr context = OdDbCommandContext::createObject(session.database(), &editorIO);
    EXPECT_THROW(odedRegCmds()->executeCommand(OdString(L"Tarvex"), context.get()),
                 OdError_NotThatKindOfClass);
    EXPECT_TRUE(session.ui().FileDialogs().empty());
}

TEST(ImportCommand, CancelledFileDialogAsksNothingMore)
{
    CommandSession session;
    session.ui().AnswerFileDialog(std::nullopt);
    session.Run(L"Tarvex");
    EXPECT_EQ(session.TakeOutput(), kCancelled);
    EXPECT_TRUE(session.ui().Dialogs().empty());
    ASSERT_EQ(session.ui().FileDialogs().size(), 1u);
    const framework::FileDialogRequest& request = session.ui().FileDialogs().front();
    EXPECT_TRUE(request.openMode);
    EXPECT_EQ(request.defaultExtension, L"igs");
    EXPECT_EQ(request.flags, 6u);
    ASSERT_EQ(request.filters.size(), 1u);
    EXPECT_EQ(request.filters[0].description, L"IGES Files (*.igs,*.iges)");
    EXPECT_EQ(request.filters[0].patterns, L"*.igs;*.iges");
}

// Every surface and mesh type of a box, from IGES and from STEP: the report counts the elements
// read, and model space holds what each of them becomes.
TEST(ImportCommand, ElementsBecomeEntitiesByOptions)
{
    TempFolder files("tarvex boxes");
    for (const char* name : {"box.igs", "box.step"})
    {
        const auto file = files / name;
        WriteBoxFile(file.string());
        struct Options
        {
            int surfaceType;
            int meshType;
        };
        for (const Options options :
             {Options{0, 0}, Options{0, 1}, Options{0, 2}, Options{0, 3}, Options{1, 0}})
        {
            SCOPED_TRACE(testing::Message()
                         << name << " surfaces " << options.surfaceType << " meshes " << options.meshType);
            CommandSession fresh;
            AnswerImport(fresh, file, options.surfaceType, options.meshType);
            fresh.Run(L"Tarvex");

            testsupport::GeometrySet geometry;
            ASSERT_TRUE(geometry.Read(file.string(), options.surfaceType));
            ASSERT_GT(geometry.ElementCount(), 0);
            EXPECT_EQ(fresh.TakeOutput(), ImportedReport(geometry.ElementCount()));
            EXPECT_EQ(ModelSpaceEntities(fresh.database()), ExpectedEntities(geometry, options.meshType));
        }
    }
}

// A stored surface type outside the list reads back from the options dialog as -1 ("no choice"),
// which reaches the shape library unchanged: the box becomes nothing, the free edge and point
// are imported all the same.
TEST(ImportCommand, SurfaceTypeMinusOneReachesTheLibraryUnchanged)
{
    CommandSession session;
    const auto file = session.files() / "box edge and point.step";
    WriteBoxEdgeAndPointFile(file.string());
    StoredOptions stored;
    stored.surfaceType = 5;
    stored.meshType = 0;
    stored.warning = 0;
    stored.Write();
    session.ui().AnswerFileDialog(framework::FromUtf8(file.string()));
    session.ui().AnswerDialog([](framework::DialogSession& dialog) { dialog.Ok(); });
    session.Run(L"Tarvex");
    EXPECT_EQ(StoredOptions::Read().surfaceType, -1);

    testsupport::GeometrySet geometry;
    ASSERT_TRUE(geometry.Read(file.string(), -1));
    EXPECT_EQ(geometry.Counts(), "1 1 0 0 0 0 0");
    EXPECT_EQ(session.TakeOutput(), ImportedReport(geometry.ElementCount()));
    EXPECT_EQ(ModelSpaceEntities(session.database()), (EntityCounts{{"LINE", 1}, {"POINT", 1}}));
}

TEST(ImportCommand, ReadFailureReportsTheReasonAndAddsNothing)
{
    CommandSession session;
    const auto file = session.files() / "garbage.igs";
    WriteFile(file, "this is not an IGES file\n");
    AnswerImport(session, file, 0, 0);
    session.Run(L"Tarvex");

    testsupport::GeometrySet geometry;
    ASSERT_FALSE(geometry.Read(file.string(), 0));
    const std::wstring reason = QVLBrelix::GetError().GetString();
    ASSERT_FALSE(reason.empty());
    EXPECT_EQ(session.TakeOutput(), L"Failure [" + reason + L"]\n");
    EXPECT_TRUE(ModelSpaceEntities(session.database()).empty());
}

TEST(ImportCommand, FileWithoutReaderExtensionReportsZero)
{
    CommandSession session;
    const auto file = session.files() / "box.txt";
    WriteBoxFile((session.files() / "box.step").string());
    std::filesystem::rename(session.files() / "box.step", file);
    AnswerImport(session, file, 0, 0);
    session.Run(L"Tarvex");
    EXPECT_EQ(session.TakeOutput(), ImportedReport(0));
}

// A drawing context without a command line: the messages come as message boxes, not lost.
TEST(ImportCommand, WithoutCommandLineMessagesComeAsBoxes)
{
    CommandSession session;
    OdDbCommandContextPtr context = OdDbCommandContext::createObject(session.database(), nullptr);
    session.ui().AnswerFileDialog(std::nullopt);
    odedRegCmds()->executeCommand(OdString(L"Tarvex"), context.get());
    ASSERT_EQ(session.ui().MessageBoxes().size(), 1u);
    EXPECT_EQ(session.ui().MessageBoxes().front().text, L"Failure [Command cancelled]");
    EXPECT_EQ(session.ui().MessageBoxes().front().caption, kCaption);
}

// An options dialog that cannot be shown chose nothing: the import stops with a failure instead of
// going on with options the user never saw.
TEST(ImportCommand, OptionsDialogThatCannotBeShownStopsTheImport)
{
    CommandSession session;
    AFX_MODULE_STATE* moduleState =
        framework::ModuleStateFromAddress(reinterpret_cast<const void*>(session.library().getAPIVersion));
    framework::DialogTemplate dialog;
    framework::DialogInitData init;
    ASSERT_TRUE(moduleState->FindDialogResource(21000, dialog, init));
    moduleState->RemoveDialogResource(21000);
    if (framework::FindDialogResource(21000, dialog, init))
    {
        moduleState->AddDialogResource(dialog, init);
        GTEST_SKIP() << "another copy of the module in this process still offers the dialog";
    }

    const auto file = session.files() / "box.igs";
    WriteBoxFile(file.string());
    session.ui().AnswerFileDialog(framework::FromUtf8(file.string()));
    session.Run(L"Tarvex");
    moduleState->AddDialogResource(dialog, init);
    EXPECT_EQ(session.TakeOutput(), L"Failure [Unable to show the import options]\n");
    EXPECT_TRUE(ModelSpaceEntities(session.database()).empty());
}
} // namespace tarvex_test
