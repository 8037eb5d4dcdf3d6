/*
 * Decides the exit status of an import from the command's outcome and what the drawing gained,
 * after showing the libraries' logged warnings. JudgeImport checks in order: a raised error, a
 * reader that could not start, a failure report or a missing imported count, then no entities
 * added, explained by WhyNothingCameIn. A success can still warn that the drawing's units are not
 * millimetres.
 */
#include "ImportVerdict.h"

#include <filesystem>
#include <optional>

#include "HostError.h"
#include "HostMessages.h"
#include "brelix/ImportReport.h"
#include "brelix/ImportVocabulary.h"
#include "exchange/ReaderStart.h"
#include "framework/TextEncoding.h"
#include "framework/WarningLog.h"

namespace cadhost
{
namespace
{
// The drawing's units ($INSUNITS) by their number; 0 means none.
std::string UnitName(int units)
{
    static const char* const kNames[] = {"no unit",
                                         "inches",
                                         "feet",
                                         "miles",
                                         "millimetres",
                                         "centimetres",
                                         "metres",
                                         "kilometres",
                                         "microinches",
                                         "mils",
                                         "yards",
                                         "angstroms",
                                         "nanometres",
                                         "microns",
                                         "decimetres",
                                         "decametres",
                                         "hectometres",
                                         "gigametres",
                                         "astronomical units",
                                         "light years",
                                         "parsecs"};
    // Values outside the list, negative ones included, come back as a number; e.g. 25 gives "unit
    // 25".
    if (units >= 0 && units < static_cast<int>(std::size(kNames)))
        return kNames[units];
    return "unit " + std::to_string(units);
}

bool HasReaderExtension(const std::string& file)
{
    const std::wstring path = framework::FromUtf8(file);
    const size_t dot = path.rfind(L'.');
    // A name without a dot is passed whole as its extension.
    return brelix::FormatOfExtension(dot == std::wstring::npos ? path : path.substr(dot + 1)).has_value();
}

std::string WhyNothingCameIn(long imported, const std::string& file, bool warned)
{
    // Reasons are tried in order: a wrong extension first, since the reader is picked by it, then
    // objects read but not added, then shapes left out when warnings were logged, and last a file
    // with nothing convertible.
    if (!file.empty() && !HasReaderExtension(file))
        return "it has no IGES or STEP extension (.igs, .iges, .stp, .step), and the reader is chosen by it";
    if (imported > 0)
        return std::to_string(imported) + " objects were read, but none was added to the drawing";
    if (warned)
        return "every shape of it was left out (see the warnings above)";
    return "it holds no shape that the import converts with these options";
}
} // namespace

bool ReportsFailure(const CommandOutcome& outcome)
{
    return brelix::ReportsFailureIn(outcome.output);
}

bool ShowLoggedWarnings(const std::string& file)
{
    const std::string prefix = file.empty() ? "" : file + ": ";
    // Taking the warnings empties the log, so a later call shows only warnings logged since.
    const std::vector<framework::CountedWarning> warnings = framework::TakeWarnings();
    for (const framework::CountedWarning& warning : warnings)
        SayWarning(prefix + framework::ToUtf8(warning.text) +
                   (warning.count > 1 ? " (" + std::to_string(warning.count) + " times)" : ""));
    return !warnings.empty();
}

int JudgeImport(const CommandOutcome& outcome, const ImportCheck& check)
{
    // Shown before any verdict, also when the import failed, so the failure line comes after the
    // warnings.
    const bool warned = ShowLoggedWarnings(check.file);
    const std::string named = check.file.empty() ? "" : " from " + check.file;
    if (!outcome.error.empty())
    {
        SayFailure("the import" + named + " failed: " + outcome.error);
        return kCommandFailed;
    }
    const std::optional<long> imported = brelix::ImportedCountIn(outcome.output);
    // Checked before the general failure test below, which would otherwise end this case with
    // kCommandFailed.
    if (ReportsFailure(outcome) && outcome.output.find(exchange::kReaderCannotStart) != std::wstring::npos)
    {
        // Not the file: a part of the module beside it, which no other file will find either.
        SayFailure("nothing was imported" + named +
                   ": the module's reader could not be started (the report above says why)");
        return kModuleFailed;
    }
    // Without a count of imported objects in the report, the import counts as failed even when no
    // failure is reported.
    if (ReportsFailure(outcome) || !imported)
    {
        SayFailure("nothing was imported" + named + " (the import reported a failure)");
        return kCommandFailed;
    }
    if (check.entitiesAdded == 0)
    {
        SayFailure("nothing was imported" + named + ": " + WhyNothingCameIn(*imported, check.file, warned));
        return kCommandFailed;
    }
    // Units 4, millimetres in UnitName's list, get no warning; any other value warns that the
    // geometry was not scaled.
    if (check.drawingUnits == 0)
        SayWarning("the drawing's units are unknown (it has no $INSUNITS, or 0); the import added millimetre "
                   "geometry without scaling it");
    else if (check.drawingUnits != 4)
        SayWarning("the drawing's units are " + UnitName(check.drawingUnits) + " ($INSUNITS " +
                   std::to_string(check.drawingUnits) +
                   "); the import added millimetre geometry without scaling it");
    return kSuccess;
}
} // namespace cadhost
