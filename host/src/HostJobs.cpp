#include "HostJobs.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iostream>
#include <unistd.h>

#include "DialogAnswers.h"
#include "DrawingFiles.h"
#include "HostError.h"
#include "HostSession.h"
#include "LoadedModule.h"
#include "SdsServices.h"
#include "framework/TextEncoding.h"

namespace cadhost
{
namespace
{
namespace fs = std::filesystem;

constexpr const wchar_t* kImportCommand = L"Tarvex";
constexpr const wchar_t* kImportSucceeded = L"Successfully imported ";

// A file that a job reads must be there and readable before anything is loaded.
void CheckReadableFile(const std::string& path, const char* what)
{
    std::error_code error;
    const fs::file_status status = fs::status(fs::u8path(path), error);
    if (!fs::exists(status))
        throw HostError(kBadInput, std::string(what) + " not found: " + path);
    if (fs::is_directory(status))
        throw HostError(kBadInput, std::string(what) + " is a folder, not a file: " + path);
    if (::access(path.c_str(), R_OK) != 0)
        throw HostError(kBadInput, std::string(what) + " cannot be read: " + path);
}

// Fails early, before a long import, when the drawing could not be saved where asked.
void CheckOutput(const HostOptions& options)
{
    if (options.output.empty())
        return;
    const fs::path output = fs::u8path(options.output);
    std::error_code error;
    if (fs::is_directory(output, error))
        throw HostError(kBadInput, "the output is a folder, not a file: " + options.output);
    CheckDrawingOutput(options.output);
    if (options.job == HostJob::kImport && fs::equivalent(output, fs::u8path(options.importFile), error))
        throw HostError(kBadInput, "the output would replace the file being imported: " + options.output);
}

// The shape library reads only by extension and takes any other file as holding nothing: say so, as
// "0 objects" alone would leave the user guessing.
void NoteUnreadableExtension(const std::string& path)
{
    std::string extension = fs::u8path(path).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    if (extension != ".igs" && extension != ".iges" && extension != ".stp" && extension != ".step")
        std::cerr << "cadhost: note: " << path
                  << " has no IGES or STEP extension (.igs, .iges, .stp, .step); nothing is read from it"
                  << std::endl;
}

DialogAnswerSettings AnswersFor(const HostOptions& options)
{
    DialogAnswerSettings answers;
    if (options.job == HostJob::kImport)
        answers.file = framework::FromUtf8(options.importFile);
    else if (options.dialogFile)
        answers.file = framework::FromUtf8(*options.dialogFile);
    answers.cancelFileDialog = options.cancelFileDialog;
    answers.options = options.options;
    answers.terminal = !options.batch && ::isatty(STDIN_FILENO);
    return answers;
}

void ReportError(const std::wstring& command, const CommandOutcome& outcome)
{
    std::cerr << "cadhost: " << framework::ToUtf8(command) << ": " << outcome.error << std::endl;
}

// The drawing opened is the one saved, whatever path names it.
bool SavesOverItself(const HostOptions& options)
{
    std::error_code error;
    return !options.drawing.empty() &&
           fs::equivalent(fs::u8path(options.drawing), fs::u8path(options.output), error);
}

void Save(OdDbDatabase& database, const HostOptions& options)
{
    const std::string backup = SaveDrawing(database, options.output, SavesOverItself(options));
    if (options.verbose)
    {
        std::cout << "Drawing saved: " << options.output << std::endl;
        if (!backup.empty())
            std::cout << "Previous drawing kept as " << backup << std::endl;
    }
}

int ImportJob(HostSession& session, const HostOptions& options)
{
    const CommandOutcome outcome = session.Run(kImportCommand);
    if (!outcome.error.empty())
    {
        ReportError(kImportCommand, outcome);
        return kCommandFailed;
    }
    // The command reports its outcome on the command line only.
    if (outcome.output.find(kImportSucceeded) == std::wstring::npos)
    {
        std::cerr << "cadhost: nothing was imported; " << options.output << " was not written" << std::endl;
        return kCommandFailed;
    }
    Save(*session.database(), options);
    return kSuccess;
}

int RunJob(HostSession& session, const HostOptions& options)
{
    for (const std::string& name : options.commands)
    {
        const std::wstring command = framework::FromUtf8(name);
        const CommandOutcome outcome = session.Run(command);
        if (!outcome.error.empty())
        {
            ReportError(command, outcome);
            return kCommandFailed;
        }
    }
    if (!options.output.empty())
        Save(*session.database(), options);
    return kSuccess;
}

int PromptJob(HostSession& session, const HostOptions& options)
{
    const bool terminal = ::isatty(STDIN_FILENO);
    int status = kSuccess;
    std::string line;
    for (;;)
    {
        if (terminal)
            std::cout << "Command: " << std::flush;
        if (!std::getline(std::cin, line))
            break;
        const std::wstring command = framework::FromUtf8(line);
        const auto first = command.find_first_not_of(L" \t\r");
        if (first == std::wstring::npos)
            continue;
        const std::wstring name = command.substr(first, command.find_last_not_of(L" \t\r") - first + 1);
        if (name == L"quit" || name == L"exit")
            break;
        const CommandOutcome outcome = session.Run(name);
        if (!outcome.error.empty())
        {
            ReportError(name, outcome);
            status = kCommandFailed;
        }
    }
    if (terminal)
        std::cout << std::endl;
    if (!options.output.empty())
        Save(*session.database(), options);
    return status;
}
} // namespace

int RunHost(const HostOptions& options)
{
    if (options.job == HostJob::kImport)
    {
        CheckReadableFile(options.importFile, "input file");
        NoteUnreadableExtension(options.importFile);
    }
    if (!options.drawing.empty())
        CheckReadableFile(options.drawing, "drawing");
    CheckOutput(options);

    DialogAnswers answers(AnswersFor(options), std::cin, std::cout, std::cerr);
    framework::ScopedUserInterface activeAnswers(answers);
    HostSdsSettings().verbose = options.verbose;

    // Destroyed in reverse: the session, then the module (stopped and deleted), then the drawing.
    OdDbDatabasePtr database = options.drawing.empty() ? NewDrawing() : OpenDrawing(options.drawing);
    LoadedModule module(options.modulePath.empty() ? DefaultModulePath() : options.modulePath);
    HostSession session(database, std::cin, std::cout);

    switch (options.job)
    {
    case HostJob::kImport:
        return ImportJob(session, options);
    case HostJob::kRun:
        return RunJob(session, options);
    case HostJob::kPrompt:
        break;
    }
    return PromptJob(session, options);
}
} // namespace cadhost
