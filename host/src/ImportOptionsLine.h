#pragma once
// The one line that tells which import options the import used and where each came from, in the
// words of the host's command line, e.g.
//   Import options: --surfaces mesh (stored), --mesh-type 3dfaces (command line), --warning on (default)
#include <string>

#include "DialogAnswers.h"
#include "StoredImportOptions.h"

namespace cadhost
{
// `shown`: what the dialog showed when it opened (from the stored settings); `used`: what it was
// confirmed with; `given`: the answers on the command line; `atTerminal`: the user answered there.
// Only the options that apply are listed: no mesh type for edge curves, no warning but for
// polyface meshes (or when the command line gave it).
std::string ImportOptionsLine(const ImportOptionsState& shown, const ImportOptionsState& used,
                              const ImportOptionsAnswer& given, const StoredImportOptions& stored,
                              bool atTerminal);
} // namespace cadhost
