/*
 * Writes the host's messages to standard error as "cadhost: " plus a kind and the text; the three
 * public functions differ only in that kind.
 */
#include "HostMessages.h"

#include <iostream>

#include "framework/ProgressLine.h"

namespace cadhost
{
namespace
{
void Say(const char* kind, const std::string& text)
{
    // Erased first so that the message starts on a line of its own, not after a half-drawn
    // progress line.
    framework::ProgressClear();
    std::cerr << "cadhost: " << kind << text << std::endl;
}
} // namespace

void SayFailure(const std::string& text)
{
    Say("", text);
}

void SayWarning(const std::string& text)
{
    Say("warning: ", text);
}

void SayNote(const std::string& text)
{
    Say("note: ", text);
}
} // namespace cadhost
