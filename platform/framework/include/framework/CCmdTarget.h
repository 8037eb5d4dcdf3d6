#pragma once
// The root of every class that handles commands through a message map.
#include "framework/Export.h"
#include "framework/MessageMap.h"

class FRAMEWORK_API CCmdTarget
{
public:
    CCmdTarget() = default;
    virtual ~CCmdTarget();

    // Runs the handler that the message maps (this class first, then its bases) give for the
    // notification `code` from control `id`; FALSE when no map names one.
    virtual BOOL OnCmdMsg(UINT id, int code);

    // The maps are reached through these two in every class (see MessageMap.h).
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
};
