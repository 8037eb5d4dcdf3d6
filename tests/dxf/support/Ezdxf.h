#pragma once
// The ezdxf scripts of this suite, in tests/dxf/ezdxf (shared with the host's suite).
#include <string>
#include <vector>

#include "testsupport/Ezdxf.h"

namespace dxftest
{
using testsupport::ScriptRun;

// Runs tests/dxf/ezdxf/<script> with the arguments.
ScriptRun RunEzdxfScript(const std::string& script, const std::vector<std::string>& arguments);
} // namespace dxftest
