/*
 * Keeps a registry of commands as entries holding group, global and local names, compared
 * case-insensitively. addCommand refuses a second command with the same group and global name.
 * Lookups prefer the most recently added match, and iterators work on a snapshot. odedRegCmds
 * hands out one stack for the process, made on its first call.
 */
#include "drawing/EdCommand.h"
#include "drawing/StaticRxObject.h"

ODRX_NO_CONS_DEFINE_MEMBERS(OdEdCommand, OdRxObject, L"OdEdCommand")
ODRX_DEFINE_MEMBERS(OdEdCommandStack, OdRxObject, L"OdEdCommandStack", L"")

namespace
{
class CommandIterator : public OdRxIterator
{
public:
    // Holds its own copy of the command pointers, so adding or removing commands after newIterator
    // does not disturb an iteration in progress.
    explicit CommandIterator(std::vector<OdEdCommandPtr> commands) : m_commands(std::move(commands)) {}
    bool done() const override { return m_index >= m_commands.size(); }
    // Moves at most one step and reports whether the iterator now stands on a command; once past
    // the end it stays done.
    bool next() override
    {
        if (!done())
            ++m_index;
        return !done();
    }
    OdRxObjectPtr object() const override
    {
        return done() ? OdRxObjectPtr() : OdRxObjectPtr(m_commands[m_index]);
    }

private:
    std::vector<OdEdCommandPtr> m_commands;
    size_t m_index = 0;
};
} // namespace

OdEdCommandStack::OdEdCommandStack() = default;

OdEdCommandStack::~OdEdCommandStack()
{
    // A module that was unloaded without removing its commands leaves objects whose code is gone:
    // at the end of the process they are let go without a call into them.
    for (auto& entry : m_entries)
        entry.command.detach();
}

void OdEdCommandStack::addCommand(OdEdCommand* command)
{
    if (!command)
        throw OdError(eNullObjectPointer);
    // The names are read once here, and later lookups and removals compare these stored copies.
    Entry entry;
    entry.group = command->groupName();
    entry.globalName = command->globalName();
    entry.localName = command->localName();
    // Local names are not checked, so two groups may share one; lookupCmd then returns the later
    // entry.
    for (const auto& existing : m_entries)
        if (existing.group.iCompare(entry.group) == 0 && existing.globalName.iCompare(entry.globalName) == 0)
            throw OdError(eDuplicateKey, OdString(L"Command ") + entry.globalName + L" exists already");
    entry.command = command;
    m_entries.push_back(entry);
}

void OdEdCommandStack::removeCmd(const OdString& groupName, const OdString& globalName)
{
    // Removes the first matching entry; when nothing matches, the stack is left as it is.
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
    {
        if (it->group.iCompare(groupName) == 0 && it->globalName.iCompare(globalName) == 0)
        {
            m_entries.erase(it);
            return;
        }
    }
}

void OdEdCommandStack::removeGroup(const OdString& groupName)
{
    for (auto it = m_entries.begin(); it != m_entries.end();)
        it = it->group.iCompare(groupName) == 0 ? m_entries.erase(it) : it + 1;
}

OdEdCommandPtr OdEdCommandStack::lookupCmd(const OdString& name, int, const OdString& groupName) const
{
    // Searches from the newest entry; an empty groupName matches every group, and the int argument
    // is unused.
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it)
    {
        if (!groupName.isEmpty() && it->group.iCompare(groupName) != 0)
            continue;
        if (it->globalName.iCompare(name) == 0 || it->localName.iCompare(name) == 0)
            return it->command;
    }
    return OdEdCommandPtr();
}

OdRxIteratorPtr OdEdCommandStack::newIterator() const
{
    std::vector<OdEdCommandPtr> commands;
    for (const auto& entry : m_entries)
        commands.push_back(entry.command);
    return OdRxIteratorPtr(new CommandIterator(std::move(commands)));
}

void OdEdCommandStack::executeCommand(const OdString& name, OdEdCommandContext* context)
{
    OdEdCommandPtr command = lookupCmd(name);
    // When no entry matches, the error names the command that was asked for.
    if (command.isNull())
        throw OdError(eUnknownCommand, OdString(L"Unknown command \"") + name + L"\"");
    command->execute(context);
}

OdEdCommandStackPtr odedRegCmds()
{
    static OdStaticRxObject<OdEdCommandStack> stack;
    return OdEdCommandStackPtr(&stack);
}
