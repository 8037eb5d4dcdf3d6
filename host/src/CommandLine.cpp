#include <CLI/CLI.hpp>
#include <iostream>
#include <map>

#include "HostError.h"
#include "HostOptions.h"

namespace cadhost
{
std::optional<HostOptions> ParseCommandLine(int argc, char** argv, int& status)
{
    HostOptions options;
    CLI::App app{"cadhost: a CAD host on the command line. It loads the Tarvex module, runs its commands "
                 "in a drawing and saves the drawing as DXF."};
    app.name("cadhost");

    app.add_option("--module", options.modulePath,
                   "Module to load (default: Tarvex_Bricscad_9.so beside cadhost)");
    app.add_option("-d,--drawing", options.drawing, "DXF drawing to open (default: a new drawing)");
    app.add_option("-o,--output", options.output, "Save the drawing to this DXF file");

    std::string dialogFile;
    auto* fileOption = app.add_option("--file", dialogFile, "Answer of the file dialog");
    app.add_flag("--cancel-file-dialog", options.cancelFileDialog, "Cancel the file dialog");

    std::string surfaces, meshType, warning;
    app.add_option("--surfaces", surfaces, "Import surfaces as meshes or as their edge curves")
        ->check(CLI::IsMember({"mesh", "curves"}));
    app.add_option("--mesh-type", meshType, "Entity a mesh becomes")
        ->check(CLI::IsMember({"polyface", "3dfaces", "lines", "points"}));
    app.add_option("--warning", warning, "Warn when a mesh is too large for a polyface mesh")
        ->check(CLI::IsMember({"on", "off"}));
    app.add_flag("--cancel-options", options.options.cancel, "Cancel the options dialog");
    app.add_flag("--batch", options.batch,
                 "Never ask at the terminal; dialogs without an answer keep what they show");
    app.add_flag("-v,--verbose", options.verbose, "Report menu loads and the saved drawing");

    auto* import =
        app.add_subcommand("import", "Import an IGES or STEP file into the drawing and save it (-o)");
    import->add_option("file", options.importFile, "IGES (.igs, .iges) or STEP (.stp, .step) file")
        ->required();
    import->fallthrough();

    auto* run = app.add_subcommand("run", "Run commands by name, e.g. TarvexAbout");
    run->add_option("commands", options.commands, "Command names")->required();
    run->fallthrough();
    app.require_subcommand(0, 1);

    try
    {
        app.parse(argc, argv);
    }
    catch (const CLI::ParseError& error)
    {
        // Help is shown on standard output, a wrong command line on standard error.
        status = app.exit(error) == 0 ? kSuccess : kBadInput;
        return std::nullopt;
    }

    if (*import)
    {
        options.job = HostJob::kImport;
        if (options.output.empty())
            options.output = options.drawing;
        if (options.output.empty())
        {
            std::cerr << "cadhost: import needs a drawing to save to (-o OUT.dxf)" << std::endl;
            status = kBadInput;
            return std::nullopt;
        }
    }
    else if (*run)
        options.job = HostJob::kRun;

    if (*fileOption)
        options.dialogFile = dialogFile;
    if (!surfaces.empty())
        options.options.surfacesAsCurves = surfaces == "curves";
    static const std::map<std::string, int> kMeshTypes = {
        {"polyface", 0}, {"3dfaces", 1}, {"lines", 2}, {"points", 3}};
    if (!meshType.empty())
        options.options.meshType = kMeshTypes.at(meshType);
    if (!warning.empty())
        options.options.warning = warning == "on";
    return options;
}
} // namespace cadhost
