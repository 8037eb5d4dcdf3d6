/*
 * Turns cadhost's arguments into HostOptions with the CLI library: global options, at most one of
 * the import and run subcommands, and the answers for the import options dialog, each checked
 * against its allowed values. ParseCommandLine sets `status` and returns nullopt whenever the
 * program should stop: help or version shown, a parse error, an import with nowhere to save, or a
 * bad limit. After parsing, it fills what a plain binding cannot, such as the output falling back
 * to the -d drawing and a mesh-type name mapped to its type. A --time-limit is put into the
 * process environment before WrongLimitSetting reads it back, so both sources are checked the same
 * way.
 */
#include <CLI/CLI.hpp>
#include <cstdlib>
#include <iostream>
#include <unistd.h>

#include "HostError.h"
#include "HostOptions.h"
#include "brelix/ImportVocabulary.h"
#include "exchange/LimitSettings.h"

namespace cadhost
{
namespace
{
constexpr const char* kVersion = "cadhost 1.0 (Tarvex for Bricscad 9 version 1.0)";

// Shown below the option list by --help; the raw string keeps its line breaks as written.
constexpr const char* kFooter = R"(Examples:
  cadhost import part.step -o part.dxf                      surfaces as polyface meshes
  cadhost import part.igs -o part.dxf --surfaces curves     surfaces as their edge curves
  cadhost import part.igs -o part.dxf --mesh-type 3dfaces   meshes as 3D faces
  cadhost -d plan.dxf import part.stp                       import into plan.dxf and save it there
  cadhost run TarvexAbout                                   run a command by name

Import options: --surfaces, --mesh-type and --warning answer the options dialog; the options it
is confirmed with are remembered for the next import ($XDG_CONFIG_HOME, else ~/.config). A
--mesh-type or --warning alone chooses meshes. Without them, the remembered options are used.
The line "Import options: ..." tells which options the import used and where each came from.

What it prints: the import's own report on standard output ("Successfully imported N objects",
or "Failure [reason]"); failures and warnings ("cadhost: ...") on standard error, among them the
shapes that were left out and why; on a terminal, one progress line that ends with the job.

Exit status: 0 the import succeeded and the drawing was saved; 1 the command failed, was
cancelled, the drawing gained nothing, or the report could not be written (the reason is on
standard error; the output file is then not written); 2 a wrong command line (or limit in the
environment) or an input file that cannot be used; 3 the module or its reader could not be loaded
or started; 4 the drawing could not be opened or saved; 128+N ended by signal N (130 for Ctrl-C).

Without a job, cadhost reads command names from standard input (at a terminal: the Command:
prompt; help lists the commands, quit ends). Without any argument and no terminal, it shows this
help and ends with status 2.)";

// Shared by the environment check and the --time-limit validator, so both refusals read alike.
constexpr const char* kSecondsWanted = "a positive number of seconds (whole, 1 or more)";

// Why a limit set in the environment is refused, as --time-limit is refused: the library would
// put its default in the place of a value it cannot take, without a word. Empty when both are fine.
std::string WrongLimitSetting()
{
    // Every refusal starts with the variable's name and its value in quotes, followed by what was
    // wanted and what the default is.
    const auto quoted = [](const char* name, const char* value)
    { return std::string(name) + " is set to \"" + value + "\", "; };
    // The time limit is checked first, so when both variables are wrong only its message is given;
    // a value ParseLimitSetting returns nullopt for is refused.
    if (const char* seconds = std::getenv(exchange::kTimeLimitVariable);
        seconds && !exchange::ParseLimitSetting(seconds, exchange::kLargestTimeLimitSeconds))
        return quoted(exchange::kTimeLimitVariable, seconds) + "not " + kSecondsWanted +
               "; unset, it is 60 and 10 more per MB of the file";
    // An unset memory variable is accepted; a set one must parse and then reach the smallest
    // usable size.
    const char* megabytes = std::getenv(exchange::kMemoryLimitVariable);
    if (!megabytes)
        return std::string();
    const std::optional<long long> value =
        exchange::ParseLimitSetting(megabytes, exchange::kLargestMemoryLimitMegabytes);
    if (!value)
        return quoted(exchange::kMemoryLimitVariable, megabytes) +
               "not a positive number of MB (whole, 1 or more); unset, it is three quarters of the "
               "machine's memory";
    // Parsing was given only the largest allowed size as its bound; the reader's minimum is a
    // separate check here.
    if (*value < exchange::kSmallestUsableMemoryLimitMegabytes)
        return quoted(exchange::kMemoryLimitVariable, megabytes) +
               "too small a memory limit for the reader even to start: give at least " +
               std::to_string(exchange::kSmallestUsableMemoryLimitMegabytes) + " (MB)";
    return std::string();
}

// Joins the option names in table order with ", ", putting no separator before the first, so names
// a, b and c give "a, b, c".
std::string MeshTypeList()
{
    std::string list;
    for (const brelix::MeshTypeName& name : brelix::kMeshTypeNames)
        list += std::string(list.empty() ? "" : ", ") + name.option;
    return list;
}
} // namespace

std::optional<HostOptions> ParseCommandLine(int argc, char** argv, int& status)
{
    HostOptions options;
    CLI::App app{"cadhost: a CAD host on the command line. It loads the Tarvex module, imports IGES and "
                 "STEP files into a drawing with it, runs its commands, and saves the drawing as DXF."};
    app.name("cadhost");
    app.set_version_flag("--version", kVersion);
    app.footer(kFooter);

    app.add_option("--module", options.modulePath,
                   "Module to load (default: Tarvex_Bricscad_9.so beside cadhost)");
    app.add_option("-d,--drawing", options.drawing, "DXF drawing to open (default: a new drawing)");
    app.add_option("-o,--output", options.output,
                   "Save the drawing to this DXF file (default: the -d drawing)");

    // The option object is kept so that a --file given with an empty value can later be told from
    // no --file at all.
    std::string dialogFile;
    auto* fileOption = app.add_option("--file", dialogFile, "Answer of the file dialog (for run Tarvex)");
    app.add_flag("--cancel-file-dialog", options.cancelFileDialog, "Cancel the file dialog");

    // The accepted --mesh-type values come from the same table that maps the chosen name to its
    // type below, so every accepted name has an entry there.
    std::vector<std::string> meshTypes;
    for (const brelix::MeshTypeName& name : brelix::kMeshTypeNames)
        meshTypes.push_back(name.option);
    // An empty string means the option was not given, since the IsMember checks refuse any value
    // outside their lists.
    std::string surfaces, meshType, warning;
    app.add_option("--surfaces", surfaces, "Import surfaces as meshes or as their edge curves")
        ->check(CLI::IsMember({"mesh", "curves"}));
    app.add_option("--mesh-type", meshType,
                   "Entity a mesh becomes: " + MeshTypeList() + " (implies --surfaces mesh)")
        ->check(CLI::IsMember(meshTypes));
    app.add_option("--warning", warning,
                   "Warn when a mesh is too large for a polyface mesh (implies --surfaces mesh)")
        ->check(CLI::IsMember({"on", "off"}));
    app.add_flag("--cancel-options", options.options.cancel, "Cancel the options dialog");
    app.add_flag("--batch", options.batch,
                 "Never ask at the terminal; dialogs without an answer keep what they show");
    app.add_flag("-v,--verbose", options.verbose, "Report menu loads and the saved drawing");
    // Only a string here: the validator checks it, and it takes effect after parsing, through the
    // environment.
    std::string timeLimit;
    app.add_option("--time-limit", timeLimit,
                   "Seconds an IGES or STEP file may take to read, or its shapes to mesh, before the import "
                   "gives up (default: $TARVEX_TIME_LIMIT, else 60 and 10 more per MB)")
        ->check(CLI::Validator(
            [](const std::string& seconds)
            {
                // As CLI validators expect, an empty string accepts and a message refuses, e.g.
                // "\"0\" is not a positive number of seconds ...".
                return exchange::ParseLimitSetting(seconds, exchange::kLargestTimeLimitSeconds)
                           ? std::string()
                           : "\"" + seconds + "\" is not " + kSecondsWanted;
            },
            "SECONDS"));

    // fallthrough lets options of the main command, such as -o, also come after the subcommand's
    // file name.
    auto* import =
        app.add_subcommand("import", "Import an IGES or STEP file into the drawing and save it (-o)");
    import->add_option("file", options.importFile, "IGES (.igs, .iges) or STEP (.stp, .step) file")
        ->required();
    import->fallthrough();

    auto* run = app.add_subcommand("run", "Run commands by name: Tarvex (import), TarvexHelp, TarvexAbout");
    run->add_option("commands", options.commands, "Command names")->required();
    run->fallthrough();
    // Zero or one subcommand: with none, options.job stays as HostOptions sets it and no job is
    // chosen here.
    app.require_subcommand(0, 1);

    // Nothing to do and no one to type commands: say how to use it rather than end in silence.
    if (argc <= 1 && ::isatty(STDIN_FILENO) != 1)
    {
        // Help goes to standard error here, unlike --help, and ends with the bad-input status the
        // footer gives for this case.
        std::cerr << app.help() << std::flush;
        status = kBadInput;
        return std::nullopt;
    }
    try
    {
        app.parse(argc, argv);
    }
    catch (const CLI::ParseError& error)
    {
        // Help and the version are shown on standard output, a wrong command line on standard error.
        status = app.exit(error) == 0 ? kSuccess : kBadInput;
        return std::nullopt;
    }

    // True when the import subcommand was on the command line.
    if (*import)
    {
        options.job = HostJob::kImport;
        // Without -o the import saves over the -d drawing, and outputIsTheDrawing records that,
        // e.g. "-d plan.dxf import part.stp" saves to plan.dxf.
        if (options.output.empty())
        {
            options.output = options.drawing;
            options.outputIsTheDrawing = !options.drawing.empty();
        }
        // Neither -o nor -d leaves nothing to save to, so the import is refused before it runs.
        if (options.output.empty())
        {
            std::cerr << "cadhost: import needs a drawing to save to (-o OUT.dxf)" << std::endl;
            status = kBadInput;
            return std::nullopt;
        }
    }
    else if (*run)
        options.job = HostJob::kRun;

    // Set only when --file appeared, so an empty answer given on the command line still counts as
    // an answer.
    if (*fileOption)
        options.dialogFile = dialogFile;
    // Only a given --surfaces sets surfacesAsCurves; otherwise it stays unset and the dialog keeps
    // what it shows.
    if (!surfaces.empty())
        options.options.surfacesAsCurves = surfaces == "curves";
    // Maps the validated name to its brelix type; without --mesh-type the string is empty and the
    // answer is left unset.
    for (const brelix::MeshTypeName& name : brelix::kMeshTypeNames)
        if (meshType == name.option)
            options.options.meshType = name.type;
    if (!warning.empty())
        options.options.warning = warning == "on";
    // The environment is the limit's one road to the exchange library (exchange/LimitSettings.h).
    if (!timeLimit.empty())
        exchange::SetTimeLimitOfThisProcess(timeLimit);
    // Runs whether or not --time-limit was given, since a wrong value may come from the
    // environment alone.
    const std::string wrongLimit = WrongLimitSetting();
    if (!wrongLimit.empty())
    {
        std::cerr << "cadhost: " << wrongLimit << std::endl;
        status = kBadInput;
        return std::nullopt;
    }
    return options;
}
} // namespace cadhost
