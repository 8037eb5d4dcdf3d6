// The command stack: adding, finding and running commands by name, removing them by group.
#include <gtest/gtest.h>

#include "DrawingSdk.h"
#include "testsupport/ErrorOf.h"

namespace
{
class PrintCommand : public OdEdCommand
{
public:
    PrintCommand(const OdChar* group, const OdChar* name) : m_group(group), m_name(name) {}
    const OdString groupName() const override { return m_group; }
    const OdString globalName() const override { return m_name; }
    void execute(OdEdCommandContext* context) override
    {
        // The cast comes before any output or counting, so a context that is refused leaves runs
        // where it was, as the last test checks.
        OdDbCommandContextPtr drawing = context; // a drawing context or the wrong-class error
        drawing->userIO()->putString(m_name + L" ran\n");
        ++runs;
    }
    // Counts calls to execute, so a test can see which of two same-named commands actually ran.
    int runs = 0;

private:
    OdString m_group;
    OdString m_name;
};

class CommandStack : public ::testing::Test
{
protected:
    // One stack serves the whole process, as the first test checks, so commands left in it would
    // leak into later tests; removing both groups here empties it before the fixture's command
    // objects are destroyed.
    void TearDown() override
    {
        odedRegCmds()->removeGroup(L"Test Commands");
        odedRegCmds()->removeGroup(L"Other Commands");
    }
    // Static rx objects: the stack holds their addresses while the fixture owns them.
    OdStaticRxObject<PrintCommand> draw{L"Test Commands", L"DrawIt"};
    OdStaticRxObject<PrintCommand> erase{L"Test Commands", L"EraseIt"};
    // The same global name as draw, in another group, for the uniqueness and shadowing checks.
    OdStaticRxObject<PrintCommand> otherDraw{L"Other Commands", L"DrawIt"};
};

TEST_F(CommandStack, FindsAndRunsCommandsByNameInAnyLetterCase)
{
    OdEdCommandStackPtr stack = odedRegCmds();
    EXPECT_EQ(stack.get(), odedRegCmds().get()); // one stack for the process
    stack->addCommand(&draw);
    stack->addCommand(&erase);
    EXPECT_EQ(stack->lookupCmd(L"drawit").get(), &draw);
    EXPECT_TRUE(stack->lookupCmd(L"Nothing").isNull());

    OdDbDatabasePtr db = OdDbDatabase::createObject();
    OdDbScriptedUserIOPtr io = OdDbScriptedUserIO::createObject();
    OdDbCommandContextPtr context = OdDbCommandContext::createObject(db, io);
    // Upper case still finds EraseIt, so names match in any letter case.
    stack->executeCommand(L"ERASEIT", context);
    EXPECT_EQ(erase.runs, 1);
    EXPECT_EQ(io->output(), OdString(L"EraseIt ran\n"));
    // An unknown name reaches the caller as an eUnknownCommand error.
    EXPECT_EQ(testsupport::errorOf([&] { stack->executeCommand(L"Nothing", context); }), eUnknownCommand);

    int count = 0;
    // Walks every registered command; only draw and erase belong to Test Commands, so the count is
    // 2.
    for (OdRxIteratorPtr it = stack->newIterator(); !it->done(); it->next())
        if (OdEdCommandPtr(it->object())->groupName() == OdString(L"Test Commands"))
            ++count;
    EXPECT_EQ(count, 2);
}

TEST_F(CommandStack, NamesAreUniqueWithinAGroupAndRemovedByGroupAndName)
{
    OdEdCommandStackPtr stack = odedRegCmds();
    stack->addCommand(&draw);
    // The same command added twice to its group throws.
    EXPECT_THROW(stack->addCommand(&draw), OdError);
    stack->addCommand(&otherDraw);                            // the same name in another group
    EXPECT_EQ(stack->lookupCmd(L"DrawIt").get(), &otherDraw); // the latest first
    // Naming the group reaches the older command that the unqualified lookup no longer returns.
    EXPECT_EQ(stack->lookupCmd(L"DrawIt", 0, L"Test Commands").get(), &draw);

    stack->removeCmd(L"Other Commands", L"DrawIt");
    EXPECT_EQ(stack->lookupCmd(L"DrawIt").get(), &draw);
    stack->removeCmd(L"Other Commands", L"DrawIt"); // nothing left to remove
    stack->removeCmd(L"Test Commands", L"DrawIt");
    EXPECT_TRUE(stack->lookupCmd(L"DrawIt").isNull());
    stack->addCommand(&draw); // and it can come back
    EXPECT_EQ(stack->lookupCmd(L"DrawIt").get(), &draw);
}

TEST_F(CommandStack, ContextsThatAreNotForDrawingsRaiseTheWrongClassError)
{
    // A context with no user IO and no database, and not a drawing context.
    class BareContext : public OdEdCommandContext
    {
    public:
        OdEdUserIO* userIO() override { return nullptr; }
        OdRxObject* baseDatabase() override { return nullptr; }
    };
    OdStaticRxObject<BareContext> bare;
    odedRegCmds()->addCommand(&draw);
    // The lookup succeeds and execute runs, but its cast throws before the output and the count.
    EXPECT_THROW(odedRegCmds()->executeCommand(L"DrawIt", &bare), OdError_NotThatKindOfClass);
    EXPECT_EQ(draw.runs, 0);
}
} // namespace
