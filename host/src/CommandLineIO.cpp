/*
 * Implements the drawing user IO on two streams: each text is appended to the transcript in wide
 * form, then written as UTF-8 after any progress line is cleared, and flushed. Prompts go through
 * putString and so join the transcript. Input is read one line per request. Selection asks nothing
 * and returns an empty set built on the database given to setDatabase, null until that is called.
 */
#include "CommandLineIO.h"

#include <istream>
#include <ostream>

#include "StandardStreams.h"

#include "drawing/DbSelectionSet.h"
#include "framework/ProgressLine.h"
#include "framework/TextEncoding.h"

namespace cadhost
{
CommandLineIO::CommandLineIO(std::istream& in, std::ostream& out) : m_in(in), m_out(out) {}

void CommandLineIO::putString(const OdString& text)
{
    m_transcript += text.str();
    framework::ProgressClear();
    // The progress line is cleared first so that the text does not run into it.
    m_out << framework::ToUtf8(text.str());
    FlushOutput(m_out);
}

OdString CommandLineIO::getString(const OdString& prompt, int, const OdString& defaultValue)
{
    putString(prompt);
    std::string line;
    // End of input, or a failed read, cancels the command.
    if (!std::getline(m_in, line))
        throw OdEdCancel();
    // Drops the carriage return of a CRLF line, so such input gives the same answer.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    // An empty line takes the default, as pressing Enter at a prompt does.
    if (line.empty())
        return defaultValue;
    return OdString(framework::FromUtf8(line));
}

OdDbSelectionSetPtr CommandLineIO::select(const OdString& prompt, int, const OdDbSelectionSet*,
                                          const OdString&, OdSSetTracker*)
{
    if (!prompt.isEmpty())
        putString(prompt);
    return OdDbSelectionSet::createObject(m_database);
}
} // namespace cadhost
