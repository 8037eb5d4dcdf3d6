/*
 * Opens and saves drawings as DXF for the host: each failure becomes a HostError with
 * kDrawingFailed, and whatever a file or a drawing could not keep becomes a warning on standard
 * error. LockDrawing guards the output file against another cadhost, waiting once before it gives
 * up. CheckDrawingOutput and CheckSavingOverItselfKeepsAll refuse a save before any work is done,
 * and SaveDrawing writes the file and gives back the backup's path.
 */
#include "DrawingFiles.h"

#include <chrono>
#include <iostream>

#include "HostError.h"
#include "HostMessages.h"
#include "dxf/DxfFile.h"
#include "framework/TextEncoding.h"

namespace cadhost
{
namespace
{
std::string Utf8(const OdString& text)
{
    return framework::ToUtf8(text.str());
}

// Nothing is lost without a word: what the file could not hold, or the drawing could not take.
void ReportLeftOut(const std::string& path, const char* what,
                   const std::map<std::string, std::size_t>& reasons)
{
    // One line per reason with its count, e.g. "cadhost: warning: out.dxf: 3 entities were not
    // written (reason)".
    for (const auto& [reason, count] : reasons)
        std::cerr << "cadhost: warning: " << path << ": " << count << ' ' << what << " (" << reason << ")"
                  << std::endl;
}
} // namespace

OdDbDatabasePtr NewDrawing()
{
    return OdDbDatabase::createObject();
}

dxf::DrawingLock LockDrawing(const std::string& path)
{
    // Enough for the import of a small part by another cadhost to end.
    constexpr std::chrono::seconds kWait(10);
    // An empty path takes no lock: the default DrawingLock holds nothing.
    if (path.empty())
        return {};
    const OdString name(framework::FromUtf8(path));
    // A first try without waiting, so the note is printed only when another program really holds
    // the file; then one wait of up to kWait.
    dxf::DrawingLock lock = dxf::DrawingLock::Take(name, std::chrono::milliseconds(0));
    if (lock.busy())
    {
        SayNote("waiting for the drawing " + path + ", which another program is changing");
        lock = dxf::DrawingLock::Take(name, kWait);
    }
    if (lock.busy())
        throw HostError(kDrawingFailed, "the drawing " + path +
                                            " is being changed by another program, which kept it " +
                                            std::to_string(kWait.count()) +
                                            " s: nothing was done (try again once it has saved the drawing)");
    return lock;
}

OdDbDatabasePtr OpenDrawing(const std::string& path)
{
    dxf::OpenResult opened = dxf::OpenDxf(OdString(framework::FromUtf8(path)));
    if (!opened)
        throw HostError(kDrawingFailed, "cannot open the drawing " + path + ": " + Utf8(opened.message));
    // The reasons name what was left out: entities, table records, ...
    for (const auto& [reason, count] : opened.report.skipped)
        std::cerr << "cadhost: warning: " << path << ": not read: " << reason
                  << (count > 1 ? " (" + std::to_string(count) + " times)" : std::string()) << std::endl;
    // What is wrong with the drawing as its file holds it, and what opening changed.
    for (const OdString& warning : opened.report.warnings)
        std::cerr << "cadhost: warning: " << path << ": " << Utf8(warning) << std::endl;
    return opened.database;
}

void CheckDrawingOutput(const std::string& path)
{
    // An empty problem means the path can take the drawing.
    const OdString problem = dxf::CheckSaveTarget(OdString(framework::FromUtf8(path)));
    if (!problem.isEmpty())
        throw HostError(kDrawingFailed, "the drawing could not be saved: " + Utf8(problem));
}

void CheckSavingOverItselfKeepsAll(const OdDbDatabase& database, const std::string& path)
{
    // Refused only here; an explicit -o naming the same path skips this check, as the message
    // says.
    if (dxf::SavingLosesSomething(database))
        throw HostError(kDrawingFailed,
                        "the drawing " + path +
                            " holds what saving cannot keep (see the warnings above), so it is "
                            "not saved over itself: save with -o OUT.dxf, or with -o " +
                            path + " to replace it all the same");
}

std::string SaveDrawing(OdDbDatabase& database, const std::string& path, bool keepBackup)
{
    dxf::SaveOptions options;
    options.keepBackup = keepBackup;
    dxf::SaveResult saved = dxf::SaveDxf(database, OdString(framework::FromUtf8(path)), options);
    if (!saved)
        throw HostError(kDrawingFailed, "cannot save the drawing " + path + ": " + Utf8(saved.message));
    // Entities the file could not hold are reported, not fatal; the save still counts as done.
    ReportLeftOut(path, "entities were not written", saved.report.leftOut);
    // Empty when no backup was made, as with keepBackup false.
    return Utf8(saved.backup);
}
} // namespace cadhost
