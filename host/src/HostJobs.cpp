#include "HostJobs.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>
#include <cwctype>
#include <filesystem>
#include <iostream>
#include <unistd.h>

#include "DialogAnswers.h"
#include "DrawingFiles.h"
#include "HostError.h"
#include "HostMessages.h"
#include "HostSession.h"
#include "ImportVerdict.h"
#include "LoadedModule.h"
#include "SdsServices.h"
#include "StandardStreams.h"
#include "brelix/ImportVocabulary.h"
#include "drawing/DbBlockTable.h"
#include "drawing/EdCommand.h"
#include "framework/ProgressLine.h"
#include "framework/TextEncoding.h"

namespace cadhost
{
namespace
{
namespace fs = std::filesystem;

constexpr const wchar_t* kImportCommand = L"Tarvex";

// Names go on as wide text: bytes that are no UTF-8 would name another file on the way. `advice`
// says what to do instead.
void CheckName(const std::string& path, const std::string& what, const char* advice)
{
    if (framework::ToUtf8(framework::FromUtf8(path)) != path)
        throw HostError(kBadInput,
                        what + " has a name that is not valid UTF-8, which the import cannot pass on (" +
                            advice + "): " + path);
    if (path.size() >= PATH_MAX)
        throw HostError(kBadInput, what + " has a path of " + std::to_string(path.size()) +
                                       " bytes, longer than this system allows (" +
                                       std::to_string(PATH_MAX - 1) + "): " + path.substr(0, 60) + "...");
}

// A file that a job reads must be there and readable before anything is loaded; each refusal says
// what is really wrong with the name or the file. A wrong name is a wrong command line; a file that
// cannot be used ends with `unusable`.
void CheckReadableFile(const std::string& path, const char* what, ExitStatus unusable)
{
    CheckName(path, what, "rename it");
    std::error_code error;
    const fs::file_status status = fs::status(fs::u8path(path), error);
    if (error && error != std::errc::no_such_file_or_directory)
        throw HostError(unusable, std::string(what) + " cannot be used (" + error.message() + "): " + path);
    if (!fs::exists(status))
        throw HostError(unusable, std::string(what) + " not found: " + path);
    if (fs::is_directory(status))
        throw HostError(unusable, std::string(what) + " is a folder, not a file: " + path);
    if (::access(path.c_str(), R_OK) != 0)
        throw HostError(unusable,
                        std::string(what) + " cannot be read (" + std::strerror(errno) + "): " + path);
}

// The reader is chosen by the extension. A name without one would get ".igs" in the file dialog
// and name another file; one with another extension reads nothing (the import then says so).
void CheckImportFile(const std::string& path)
{
    CheckReadableFile(path, "input file", kBadInput);
    const fs::path file = fs::u8path(path);
    if (!file.has_extension())
        throw HostError(kBadInput, "the input file has no extension: " + path +
                                       " (IGES files end in .igs or .iges, STEP files in .stp or .step)");
    const std::string extension = file.extension().u8string().substr(1);
    if (!brelix::FormatOfExtension(framework::FromUtf8(extension)))
        SayNote(path + " has no IGES or STEP extension (.igs, .iges, .stp, .step); nothing is read from it");
}

bool EndsInDxf(const std::string& path)
{
    const std::string extension = fs::u8path(path).extension().u8string();
    return extension.size() == 4 && std::tolower(static_cast<unsigned char>(extension[1])) == 'd' &&
           std::tolower(static_cast<unsigned char>(extension[2])) == 'x' &&
           std::tolower(static_cast<unsigned char>(extension[3])) == 'f';
}

// Fails early, before a long import, when the drawing could not be saved where asked.
void CheckOutput(const HostOptions& options)
{
    if (options.output.empty())
        return;
    CheckName(options.output, "the output", "choose another");
    const fs::path output = fs::u8path(options.output);
    std::error_code error;
    const fs::file_status status = fs::status(output, error);
    if (fs::is_directory(status))
        throw HostError(kDrawingFailed, "the output is a folder, not a file: " + options.output);
    CheckDrawingOutput(options.output);
    if (options.job == HostJob::kImport && fs::equivalent(output, fs::u8path(options.importFile), error))
        throw HostError(kBadInput, "the output would replace the file being imported: " + options.output);
    // Another name does not make another format: "-o part.dwg" gets a DXF file all the same. A pipe
    // or a device written to directly has no format of its own.
    if (!options.outputIsTheDrawing && (!fs::exists(status) || fs::is_regular_file(status)) &&
        !EndsInDxf(options.output))
        SayWarning(options.output + " does not end in .dxf; the drawing is saved in it as DXF all the same, "
                                    "the only format this host writes");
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

bool IsImportCommand(const std::wstring& name)
{
    const std::wstring import = kImportCommand;
    if (name.size() != import.size())
        return false;
    for (size_t i = 0; i < name.size(); ++i)
        if (std::towlower(name[i]) != std::towlower(import[i]))
            return false;
    return true;
}

std::size_t ModelSpaceEntities(OdDbDatabase& database)
{
    OdDbBlockTableRecordPtr modelSpace =
        OdDbBlockTableRecord::cast(database.getModelSpaceId().safeOpenObject());
    return modelSpace.isNull() ? 0 : modelSpace->entityIds().size();
}

int DrawingUnits(OdDbDatabase& database)
{
    return database.getSysVar(L"INSUNITS")->getInt16();
}

// Runs a command by name; the import command is judged by what the drawing gained, any other by
// its report, naming the file that its file dialog was answered with.
int RunCommand(HostSession& session, const std::wstring& name, DialogAnswers& answers)
{
    if (!IsImportCommand(name))
    {
        const CommandOutcome outcome = session.Run(name);
        ShowLoggedWarnings("");
        if (!outcome.error.empty())
        {
            SayFailure(framework::ToUtf8(name) + ": " + outcome.error);
            return kCommandFailed;
        }
        return ReportsFailure(outcome) ? kCommandFailed : kSuccess;
    }
    ImportCheck check;
    answers.ForgetLastFile();
    const std::size_t before = ModelSpaceEntities(*session.database());
    const CommandOutcome outcome = session.Run(name);
    framework::ProgressClear();
    check.file = answers.LastFile();
    check.entitiesAdded = ModelSpaceEntities(*session.database()) - before;
    check.drawingUnits = DrawingUnits(*session.database());
    return JudgeImport(outcome, check);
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
    framework::ProgressStage("saving");
    const std::string backup = SaveDrawing(database, options.output, SavesOverItself(options));
    framework::ProgressClear();
    if (options.verbose)
    {
        std::cout << "Drawing saved: " << options.output << std::endl;
        if (!backup.empty())
            std::cout << "Previous drawing kept as " << backup << std::endl;
    }
}

void NotWritten(const HostOptions& options)
{
    if (!options.output.empty())
        SayFailure(options.output + " was not written");
}

// The report is the answer of the run: lost (a full disk), the drawing is not saved, and the run
// fails. False then.
bool ReportWritten(const HostOptions& options)
{
    const std::string lost = StandardOutputFailure();
    if (lost.empty())
        return true;
    SayFailure("the report could not be written to standard output" + lost);
    NotWritten(options);
    return false;
}

int ImportJob(HostSession& session, const HostOptions& options, DialogAnswers& answers)
{
    const int status = RunCommand(session, kImportCommand, answers);
    if (status != kSuccess)
    {
        NotWritten(options);
        return status;
    }
    if (!ReportWritten(options))
        return kCommandFailed;
    Save(*session.database(), options);
    return kSuccess;
}

int RunJob(HostSession& session, const HostOptions& options, DialogAnswers& answers)
{
    for (const std::string& name : options.commands)
    {
        const int status = RunCommand(session, framework::FromUtf8(name), answers);
        if (status != kSuccess)
        {
            NotWritten(options);
            return status;
        }
    }
    if (!ReportWritten(options))
        return kCommandFailed;
    if (!options.output.empty())
        Save(*session.database(), options);
    return kSuccess;
}

// The commands the prompt knows: the registered ones and its own.
void ListCommands(std::ostream& out)
{
    out << "Commands:";
    for (OdRxIteratorPtr it = odedRegCmds()->newIterator(); !it->done(); it->next())
    {
        OdEdCommandPtr command = OdEdCommand::cast(it->object());
        if (!command.isNull())
            out << ' ' << framework::ToUtf8(command->globalName().str());
    }
    out << "\nand help (or ?), quit (or exit)." << std::endl;
}

int PromptJob(HostSession& session, const HostOptions& options, DialogAnswers& answers)
{
    const bool terminal = ::isatty(STDIN_FILENO);
    if (terminal)
        std::cout << "Type a command's name, help for the list, quit to end." << std::endl;
    int status = kSuccess;
    bool imported = false; // the drawing gained what an import brought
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
        if (name == L"help" || name == L"?")
        {
            ListCommands(std::cout);
            continue;
        }
        if (odedRegCmds()->lookupCmd(OdString(name)).isNull())
        {
            SayFailure("unknown command \"" + framework::ToUtf8(name) + "\" (help lists the commands)");
            status = kCommandFailed;
            continue;
        }
        if (RunCommand(session, name, answers) != kSuccess)
            status = kCommandFailed;
        else if (IsImportCommand(name))
            imported = true;
    }
    if (terminal)
        std::cout << std::endl;
    // As for a job on the command line: a run that failed saves nothing.
    if (status != kSuccess)
    {
        NotWritten(options);
        return status;
    }
    if (options.output.empty())
    {
        if (imported)
            SayWarning("the drawing is not saved, and what was imported is lost: give -o OUT.dxf to save it");
        return status;
    }
    if (!ReportWritten(options))
        return kCommandFailed;
    Save(*session.database(), options);
    return status;
}
} // namespace

int RunHost(const HostOptions& options)
{
    if (options.job == HostJob::kImport)
        CheckImportFile(options.importFile);
    if (!options.drawing.empty())
        CheckReadableFile(options.drawing, "drawing", kDrawingFailed);
    if (options.dialogFile)
        CheckName(*options.dialogFile, "the file given with --file", "rename it");
    CheckOutput(options);
    // One cadhost at a time changes a drawing, from opening it to saving it.
    const dxf::DrawingLock lock = LockDrawing(options.output);

    DialogAnswers answers(AnswersFor(options), std::cin, std::cout, std::cerr);
    framework::ScopedUserInterface activeAnswers(answers);
    HostSdsSettings().verbose = options.verbose;

    // Destroyed in reverse: the session, then the module (stopped and deleted), then the drawing.
    OdDbDatabasePtr database = options.drawing.empty() ? NewDrawing() : OpenDrawing(options.drawing);
    // Refused before the import starts, not after it.
    if (options.outputIsTheDrawing)
        CheckSavingOverItselfKeepsAll(*database, options.drawing);
    LoadedModule module(options.modulePath.empty() ? DefaultModulePath() : options.modulePath);
    HostSession session(database, std::cin, std::cout);

    switch (options.job)
    {
    case HostJob::kImport:
        return ImportJob(session, options, answers);
    case HostJob::kRun:
        return RunJob(session, options, answers);
    case HostJob::kPrompt:
        break;
    }
    return PromptJob(session, options, answers);
}
} // namespace cadhost
