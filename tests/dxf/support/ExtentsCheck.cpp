/*
 * Runs the suite's extents.py script on a drawing and reads its output into an ExtentsCheck. Each
 * output line starts with a key: extmin, extmax, view, box or outside. The numbers after the key
 * fill the fields for that key. Lines with any other key are skipped.
 */
#include "ExtentsCheck.h"

#include <sstream>

#include "Ezdxf.h"

namespace dxftest
{
ExtentsCheck CheckExtents(const std::string& path)
{
    ExtentsCheck check;
    const ScriptRun run = RunEzdxfScript("extents.py", {path});
    check.output = run.output;
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);)
    {
        std::istringstream in(line);
        std::string key;
        in >> key;
        if (key == "extmin")
            in >> check.extmin[0] >> check.extmin[1] >> check.extmin[2];
        else if (key == "extmax")
            in >> check.extmax[0] >> check.extmax[1] >> check.extmax[2];
        else if (key == "view")
            in >> check.viewX >> check.viewY >> check.viewHeight >> check.aspectRatio;
        else if (key == "box")
            check.hasBox = static_cast<bool>(in >> check.boxMin[0] >> check.boxMin[1] >> check.boxMin[2] >>
                                             check.boxMax[0] >> check.boxMax[1] >> check.boxMax[2]);
        else if (key == "outside")
            in >> check.outside;
    }
    // The check counts as read only if the script exited with 0 and an "outside" line set the
    // count. Without that line, outside keeps its -1.
    check.read = run.exitCode == 0 && check.outside >= 0;
    return check;
}
} // namespace dxftest
