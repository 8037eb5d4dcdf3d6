#pragma once
// The bridge's error convention in one place: a caught SDK error is stored as plain text (a
// '%' in its description stays a character), and a QVLDDOpenNURBS operation that fails inside a
// QVLDD call takes over QVLDD's reason.
#include "QVLDD.h"
#include "QVLDDOpenNURBS.h"

namespace ddbridge
{
// Stores the description as QVLDD's error text; returns 0, the failure result.
inline int StoreQVLDDError(const OdError& error)
{
    QVLDD::SetError(L"%s", error.description().c_str());
    return 0;
}

// Stores the description as QVLDDOpenNURBS's error text; returns 0.
inline int StoreOpenNURBSError(const OdError& error)
{
    QVLDDOpenNURBS::SetError(QVLDD::GetCString(error.description()));
    return 0;
}

// Stores a message of the operation's own as QVLDDOpenNURBS's error text; returns 0.
inline int StoreOpenNURBSError(const wchar_t* message)
{
    QVLDDOpenNURBS::SetError(CString(message));
    return 0;
}

// Copies QVLDD's reason into QVLDDOpenNURBS's error text; returns 0.
inline int TakeOverQVLDDError()
{
    QVLDDOpenNURBS::SetError(QVLDD::GetError());
    return 0;
}
} // namespace ddbridge
