#pragma once
// What the host was asked to do, as read from its command line.
#include <optional>
#include <string>
#include <vector>

#include "DialogAnswers.h"

namespace cadhost
{
enum class HostJob
{
    kImport, // import one file into the drawing and save it
    kRun,    // run the commands named on the command line
    kPrompt, // run commands typed at the prompt (or read from standard input)
};

struct HostOptions
{
    HostJob job = HostJob::kPrompt;
    std::string modulePath;                // empty: the module beside the executable
    std::string drawing;                   // DXF drawing to open; empty: a new drawing
    std::string output;                    // DXF file to save to; empty: not saved
    bool outputIsTheDrawing = false;       // no -o: the drawing opened is saved over itself
    std::string importFile;                // the file of the import job
    std::vector<std::string> commands;     // the commands of the run job
    std::optional<std::string> dialogFile; // answer of the file dialog
    bool cancelFileDialog = false;
    ImportOptionsAnswer options;
    bool batch = false; // never ask at the terminal
    bool verbose = false;
};

// Reads the command line. Returns nullopt when the program should end at once with `status`
// (help shown, or a wrong command line reported on standard error).
std::optional<HostOptions> ParseCommandLine(int argc, char** argv, int& status);
} // namespace cadhost
