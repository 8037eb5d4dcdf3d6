#pragma once
// Looks at a saved drawing. CheckDxf is the independent look: ezdxf (Debian's python3-ezdxf) loads
// it, audits it and counts its model-space entities. CountDxf counts the same with the drawing's own
// DXF reader, in a fraction of the time, for a drawing whose entity kinds ezdxf has already checked
// in another case.
#include <string>
#include <vector>

#include "ExpectedEntities.h"

namespace tarvex_test
{
struct DxfReport
{
    bool loaded = false;
    std::string loadError;
    int auditErrors = 0;
    int auditFixes = 0;
    std::vector<std::string> errorMessages;
    EntityCounts counts;
    long polyfaceFaces = 0;
};

DxfReport CheckDxf(const std::string& path);
// Counts as CheckDxf does; no audit (auditErrors stays 0).
DxfReport CountDxf(const std::string& path);
} // namespace tarvex_test
