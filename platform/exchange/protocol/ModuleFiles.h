#pragma once
// The files the exchange library and its worker load beside themselves: where they are, and
// loading a module of them for good.
#include <string>

namespace exchange
{
// The folder part of a path ("." for a bare name).
std::string FolderOf(const std::string& file);

// The folder of the running program's file.
std::string ProgramFolder();

// Loads the module at `file` for the rest of the process and finds `symbol` in it; null, with
// why in `failure`, when either cannot be done.
void* LoadModuleSymbol(const std::string& file, const char* symbol, std::string& failure);
} // namespace exchange
