#pragma once
// The bridge's error convention in one place: a caught SDK error is stored as plain text (a
// '%' in its description stays a character), and a QVLDDOpenNURBS operation that fails inside a
// QVLDD call takes over QVLDD's reason. The operations that catch OdError run their body through
// GuardedQVLDD or GuardedOpenNURBS; those that let it pass to the caller use neither.
#include <utility>

#include "DrawingSdk.h"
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

// Runs body and returns its result; an OdError raised inside it is handed to store, whose
// result (0) is returned instead.
template <class Store, class Body> int CatchingOdError(Store store, Body&& body)
{
    try
    {
        return std::forward<Body>(body)();
    }
    catch (const OdError& error)
    {
        return store(error);
    }
}

// Runs a QVLDD operation's body: an OdError inside it becomes QVLDD's error text and the result 0.
template <class Body> int GuardedQVLDD(Body&& body)
{
    return CatchingOdError([](const OdError& error) { return StoreQVLDDError(error); },
                           std::forward<Body>(body));
}

// Runs a QVLDDOpenNURBS operation's body: an OdError inside it becomes QVLDDOpenNURBS's error
// text and the result 0.
template <class Body> int GuardedOpenNURBS(Body&& body)
{
    return CatchingOdError([](const OdError& error) { return StoreOpenNURBSError(error); },
                           std::forward<Body>(body));
}
} // namespace ddbridge
