#pragma once
// The command line of the host: text output and input, and for drawings the user's selection.
#include "drawing/DbSelectionSet.h"

class OdSSetTracker;

class DRAWING_API OdEdUserIO : public OdRxObject
{
    ODRX_DECLARE_MEMBERS(OdEdUserIO);

public:
    // Shows text on the command line as it is: no line break or prefix is added.
    virtual void putString(const OdString& text) = 0;
    // The user's answer to a prompt; raises OdEdCancel when the user cancels.
    virtual OdString getString(const OdString& prompt, int options = 0,
                               const OdString& defaultValue = OdString::kEmpty) = 0;
};
typedef OdSmartPtr<OdEdUserIO> OdEdUserIOPtr;

class DRAWING_API OdDbUserIO : public OdEdUserIO
{
    ODRX_DECLARE_MEMBERS(OdDbUserIO);

public:
    // Asks the user to select entities; an empty set when nothing was selected. Raises
    // OdEdCancel when the user cancels.
    virtual OdDbSelectionSetPtr select(const OdString& prompt = OdString::kEmpty, int options = 0,
                                       const OdDbSelectionSet* defaultSelection = nullptr,
                                       const OdString& keywords = OdString::kEmpty,
                                       OdSSetTracker* tracker = nullptr) = 0;
};
typedef OdSmartPtr<OdDbUserIO> OdDbUserIOPtr;
