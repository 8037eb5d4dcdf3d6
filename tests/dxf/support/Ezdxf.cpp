/*
 * Builds the script's path in tests/dxf/ezdxf under TARVEX_SOURCE_DIR and hands it, with the
 * arguments, to the shared ezdxf runner.
 */
#include "Ezdxf.h"

namespace dxftest
{
ScriptRun RunEzdxfScript(const std::string& script, const std::vector<std::string>& arguments)
{
    return testsupport::RunEzdxf(std::string(TARVEX_SOURCE_DIR) + "/tests/dxf/ezdxf/" + script, arguments);
}
} // namespace dxftest
