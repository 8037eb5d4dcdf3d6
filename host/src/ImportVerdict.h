#pragma once
// Whether an import run by the host gave the user what the plug-in's report suggests. The plug-in
// reports "Successfully imported N objects" also when N is 0, when its meshes were not added, or
// when every shape was left out; the host looks at what the drawing gained and says why nothing
// came in.
#include <cstddef>
#include <string>

#include "HostSession.h"

namespace cadhost
{
struct ImportCheck
{
    std::string file;              // the file imported, as the user named it; empty: not known
    std::size_t entitiesAdded = 0; // entities the drawing's model space gained
    int drawingUnits = 4;          // $INSUNITS of the drawing; 0 when it does not say
};

// Shows the warnings that the libraries logged during the import (what was left out, a file read
// in spite of errors), then judges the outcome: kSuccess, or kCommandFailed with the reason on
// standard error (kModuleFailed when the module's reader could not be started at all).
int JudgeImport(const CommandOutcome& outcome, const ImportCheck& check);

// Whether the command's report says it failed ("Failure [...]" on the command line).
bool ReportsFailure(const CommandOutcome& outcome);

// Shows and empties the warning log: one line per reason, with how often it was given. True when
// there was any.
bool ShowLoggedWarnings(const std::string& file);
} // namespace cadhost
