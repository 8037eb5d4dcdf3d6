// The audit report shown in the framework's message box.
#include <gtest/gtest.h>

#include <limits>

#include "BridgeTestSupport.h"
#include "framework/MessageBox.h"
#include "framework/ScriptedUserInterface.h"

using bridge_test::Append;

namespace
{
// A line from the origin to (x,0,0); a NaN x makes a line that the audit counts as an error.
OdDbEntityPtr LineTo(double x)
{
    OdDbLinePtr line = OdDbLine::createObject();
    line->setEndPoint(OdGePoint3d(x, 0, 0));
    return OdDbEntityPtr(line);
}
} // namespace

// Two lines and a face are processed, and the erased line is not counted. The report comes in one
// box with an OK button and the application's name as its caption.
TEST(ShowAudit, ReportsTheCountsInOneOkBoxWithTheDefaultCaption)
{
    OdDbDatabasePtr db = bridge_test::NewDrawing();
    Append(db, LineTo(1));
    Append(db, LineTo(2));
    Append(db, OdDbEntityPtr(OdDbFace::createObject()));
    Append(db, LineTo(3)).safeOpenObject(OdDb::kForWrite)->erase(true);

    // Message boxes asked for while the ScopedUserInterface below is in scope are collected by
    // `ui`, which the test reads afterwards.
    framework::ScriptedUserInterface ui;
    {
        framework::ScopedUserInterface active(ui);
        QVLDD::ShowAudit(db);
    }
    ASSERT_EQ(ui.MessageBoxes().size(), 1u);
    const framework::MessageBoxRequest& box = ui.MessageBoxes()[0];
    EXPECT_EQ(box.text, L"AUDIT REPORT\n\nEntities processed : 3\nErrors found : 0\nErrors fixed : 0");
    EXPECT_EQ(box.caption, AfxGetAppName());
    EXPECT_EQ(box.flags, MB_OK);
}

TEST(ShowAudit, CountsErrorsThatItDoesNotFix)
{
    OdDbDatabasePtr db = bridge_test::NewDrawing();
    Append(db, LineTo(1));
    // The NaN end point gives one error found and none fixed, out of two entities.
    Append(db, LineTo(std::numeric_limits<double>::quiet_NaN()));

    framework::ScriptedUserInterface ui;
    {
        framework::ScopedUserInterface active(ui);
        QVLDD::ShowAudit(db);
    }
    ASSERT_EQ(ui.MessageBoxes().size(), 1u);
    EXPECT_EQ(ui.MessageBoxes()[0].text,
              L"AUDIT REPORT\n\nEntities processed : 2\nErrors found : 1\nErrors fixed : 0");
}

// A null database raises OdError out of ShowAudit, and no report box is requested.
TEST(ShowAudit, AuditErrorReachesTheCallerWithoutAMessageBox)
{
    framework::ScriptedUserInterface ui;
    framework::ScopedUserInterface active(ui);
    EXPECT_THROW(QVLDD::ShowAudit(OdDbDatabasePtr()), OdError);
    EXPECT_TRUE(ui.MessageBoxes().empty());
}
