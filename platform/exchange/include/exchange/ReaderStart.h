#pragma once
// How the readers word a reader that could not be started at all (its worker program or its reader
// module beside the library missing, say): a fault of the installation, not of the file. Header-only,
// so that a program can tell it apart in a reader's error without loading the library.
namespace exchange
{
// Followed by why: "Unable to read file: PATH (the reader cannot be started: WHY)".
inline constexpr const wchar_t* kReaderCannotStart = L"the reader cannot be started: ";
} // namespace exchange
