#pragma once
// Where the registry stand-in keeps its files, and how it reads and replaces them.
// Internal to the GUI library.
#include <filesystem>
#include <optional>
#include <string>

#include "framework/WinTypes.h"
#include "gui/SettingsProblems.h"

namespace qvlgui
{
// The folder of one registry root: <configuration folder>/quorvel-registry/<root name>. The
// configuration folder is $XDG_CONFIG_HOME when that is an absolute path, else $HOME/.config.
// nullopt for a handle that is no predefined root, or when there is no home folder.
std::optional<std::filesystem::path> RootFolder(HKEY root);

// The file name of a key: its '\'-separated parts, ASCII letters folded to lower case (key names
// ignore case), joined by '.', with every character that could leave the folder, hide the file or
// mix two keys up written as %XX; then ".ini". nullopt for a path without parts or one too long.
std::optional<std::string> KeyFileName(const std::wstring& keyPath);

// The whole file, or nullopt when it is missing (`problem` empty) or cannot be read as settings:
// unreadable, not a regular file, or implausibly large for settings (`problem` says which). It
// never waits: a named pipe or a device is refused without being opened for long.
std::optional<std::string> ReadSettingsText(const std::filesystem::path& file, std::string& problem);

// Replaces the file with `text`: written to a temporary file in the same folder, flushed to disk,
// then renamed over it, so the old content stays whole until the new one is. Creates the folder.
// Empty on success, else why it could not be written.
std::string ReplaceSettingsText(const std::filesystem::path& file, const std::string& text);

// Why files cannot be made in `folder`, which could not be created or written to: the nearest
// folder above it that exists is no folder, or cannot be written ("/a/b: Permission denied").
// `error` is the errno value of the failure, told when nothing better is found.
std::string FolderProblem(const std::filesystem::path& folder, int error);

// Notes a problem for TakeSettingsProblems.
void NoteSettingsProblem(SettingsProblem::Kind kind, const std::filesystem::path& file, std::string reason);

// Percent-encoding of text that an INI line cannot hold as it is (line breaks, '=' in names,
// '%', leading and trailing spaces), and back.
std::string EncodeIniText(const std::string& text, bool name);
std::string DecodeIniText(const std::string& text);
} // namespace qvlgui
