#pragma once
// A command that the host runs by name, and the host's command stack.
#include <vector>

#include "drawing/EdCommandContext.h"
#include "drawing/RxIterator.h"
#include "drawing/RxModule.h"

class DRAWING_API OdEdCommand : public OdRxObject
{
    ODRX_DECLARE_MEMBERS(OdEdCommand);

public:
    enum Flags
    {
        kModal = 0,
        kTransparent = 1,
        kUsePickset = 2,
        kRedraw = 4
    };

    virtual const OdString groupName() const = 0;
    virtual const OdString globalName() const = 0;
    virtual const OdString localName() const { return globalName(); }
    virtual void execute(OdEdCommandContext* context) = 0;
    virtual OdRxModule* module() const { return nullptr; }
    virtual void undefine(bool /*undefine*/) {}
    virtual OdInt32 flags() const { return kModal; }
};
typedef OdSmartPtr<OdEdCommand> OdEdCommandPtr;

class DRAWING_API OdEdCommandStack : public OdRxObject
{
    ODRX_DECLARE_MEMBERS(OdEdCommandStack);

public:
    OdEdCommandStack();
    OdEdCommandStack(const OdEdCommandStack&) = delete;
    OdEdCommandStack& operator=(const OdEdCommandStack&) = delete;
    ~OdEdCommandStack() override;

    // Raises OdError(eNullObjectPointer) for null and OdError(eDuplicateKey) when the command's
    // group holds a command of its global name already.
    void addCommand(OdEdCommand* command);
    // Removes the command of that group and global name (any letter case); nothing if none.
    void removeCmd(const OdString& groupName, const OdString& globalName);
    void removeGroup(const OdString& groupName);
    // By global or local name in any letter case, in one group or, with an empty group name,
    // in all groups (the most recently added first); null when there is none.
    OdEdCommandPtr lookupCmd(const OdString& name, int lookupFlags = 0,
                             const OdString& groupName = OdString::kEmpty) const;
    // The commands in the order they were added.
    OdRxIteratorPtr newIterator() const;
    // Looks the command up and runs it; raises OdError(eUnknownCommand) for an unknown name.
    void executeCommand(const OdString& name, OdEdCommandContext* context);

private:
    struct Entry
    {
        OdEdCommandPtr command;
        OdString group;
        OdString globalName;
        OdString localName;
    };
    std::vector<Entry> m_entries;
};
typedef OdSmartPtr<OdEdCommandStack> OdEdCommandStackPtr;

// The process-wide command stack of the host.
DRAWING_API OdEdCommandStackPtr odedRegCmds();
