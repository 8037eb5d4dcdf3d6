#pragma once
// The host's own lines on standard error ("cadhost: ..."), each after the progress line is erased so
// that the two never share a line on a terminal. Results go to standard output; these say what
// went wrong or what the user should know.
#include <string>

namespace cadhost
{
// "cadhost: <text>": why the job failed.
void SayFailure(const std::string& text);
// "cadhost: warning: <text>": the job goes on, but something was lost or may surprise.
void SayWarning(const std::string& text);
// "cadhost: note: <text>": worth knowing, nothing lost.
void SayNote(const std::string& text);
} // namespace cadhost
