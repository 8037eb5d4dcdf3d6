#include "DxfCheck.h"

#include <sstream>

#include "testsupport/ProcessRunner.h"

#ifndef TARVEX_DXF_CHECKER
#error "TARVEX_DXF_CHECKER names the ezdxf checking script"
#endif

using namespace testsupport;

namespace tarvex_test
{
DxfReport CheckDxf(const std::string& path)
{
    // Debian's interpreter: the one first on PATH may not see Debian's ezdxf.
    const ProcessResult run = RunProcess({"/usr/bin/python3", TARVEX_DXF_CHECKER, path});
    DxfReport report;
    report.loaded = run.exitStatus == 0;
    std::istringstream lines(run.out);
    std::string line;
    while (std::getline(lines, line))
    {
        std::istringstream fields(line);
        std::string key;
        fields >> key;
        std::string rest;
        std::getline(fields >> std::ws, rest);
        if (key == "errors")
            report.auditErrors = std::stoi(rest);
        else if (key == "fixes")
            report.auditFixes = std::stoi(rest);
        else if (key == "error")
            report.errorMessages.push_back(rest);
        else if (key == "faces")
            report.polyfaceFaces = std::stol(rest);
        else if (key == "load-error")
            report.loadError = rest;
        else if (key == "count")
        {
            std::istringstream count(rest);
            std::string kind;
            long value = 0;
            count >> kind >> value;
            report.counts[kind] = value;
        }
    }
    if (!report.loaded && report.loadError.empty())
        report.loadError = run.err;
    return report;
}
} // namespace tarvex_test
