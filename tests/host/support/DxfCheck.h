#pragma once
// An independent look at a saved drawing: ezdxf (Debian's python3-ezdxf) loads it, audits it and
// counts its model-space entities.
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
} // namespace tarvex_test
