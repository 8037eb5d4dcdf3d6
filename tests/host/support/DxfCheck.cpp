/*
 * Reads a saved drawing into a DxfReport in one of two ways. CheckDxf runs the checking script
 * named by TARVEX_DXF_CHECKER through RunEzdxf and parses its output, one "key value" line per
 * fact. CountDxf opens the file with dxf::OpenDxf and walks model space itself, naming each entity
 * with KindOf, so that both fill counts under the same kind names.
 */
#include "DxfCheck.h"

#include <sstream>

#include "DrawingSdk.h"
#include "dxf/DxfFile.h"
#include "framework/TextEncoding.h"
#include "testsupport/Ezdxf.h"

#ifndef TARVEX_DXF_CHECKER
#error "TARVEX_DXF_CHECKER names the ezdxf checking script"
#endif

using namespace testsupport;

namespace tarvex_test
{
namespace
{
// The kind as check_dxf.py names it: the DXF type, with POLYLINE split into POLYFACE (polyface
// meshes), POLYLINE (3D polylines) and POLYLINE2D (the others).
std::string KindOf(const OdDbEntity& entity)
{
    // The DXF name alone does not tell a POLYLINE's variant, so the casts below split it; any
    // other type is returned as named.
    const std::string dxfType = framework::ToUtf8(entity.isA()->dxfName().str());
    if (dxfType != "POLYLINE")
        return dxfType;
    if (!OdDbPolyFaceMesh::cast(&entity).isNull())
        return "POLYFACE";
    return OdDb3dPolyline::cast(&entity).isNull() ? "POLYLINE2D" : "POLYLINE";
}
} // namespace

DxfReport CheckDxf(const std::string& path)
{
    const ScriptRun run = RunEzdxf(TARVEX_DXF_CHECKER, {path});
    DxfReport report;
    // Exit status 0 means the script loaded the file; the lines below are parsed either way.
    report.loaded = run.exitCode == 0;
    std::istringstream lines(run.out);
    std::string line;
    while (std::getline(lines, line))
    {
        std::istringstream fields(line);
        std::string key;
        fields >> key;
        std::string rest;
        // Everything after the key, with leading blanks skipped, is the value; an empty or
        // non-numeric value makes std::stoi or std::stol throw.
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
    // With no load-error line from the script, its standard error stands in as the reason.
    if (!report.loaded && report.loadError.empty())
        report.loadError = run.err;
    return report;
}

DxfReport CountDxf(const std::string& path)
{
    DxfReport report;
    const dxf::OpenResult opened = dxf::OpenDxf(OdString(framework::FromUtf8(path)));
    // A failed open returns at once, with loaded false and the reader's message as loadError.
    if (!opened)
    {
        report.loadError = framework::ToUtf8(opened.message.str());
        return report;
    }
    report.loaded = true;
    OdDbBlockTableRecordPtr modelSpace = opened.database->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = modelSpace->newIterator(); !it->done(); it->step())
    {
        const OdDbEntityPtr entity = it->entity();
        // Each entity adds one to its kind; a polyface mesh also adds its face count, which
        // CheckDxf reads from a "faces" line instead.
        ++report.counts[KindOf(*entity)];
        const OdDbPolyFaceMeshPtr mesh = OdDbPolyFaceMesh::cast(entity);
        if (!mesh.isNull())
            report.polyfaceFaces += mesh->numFaces();
    }
    return report;
}
} // namespace tarvex_test
