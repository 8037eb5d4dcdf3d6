#pragma once
// The host's command line as a drawing user IO: text goes to standard output as it comes, input
// comes from standard input, and the text of the running command is kept so that the host can tell
// how the command ended.
#include <iosfwd>
#include <string>

#include "drawing/EdUserIO.h"

namespace cadhost
{
class CommandLineIO : public OdDbUserIO
{
public:
    CommandLineIO(std::istream& in, std::ostream& out);

    void putString(const OdString& text) override;
    // Prompts and reads one line; the end of input cancels (OdEdCancel).
    OdString getString(const OdString& prompt, int options = 0,
                       const OdString& defaultValue = OdString::kEmpty) override;
    // There is nothing to pick on a text line: the selection is empty.
    OdDbSelectionSetPtr select(const OdString& prompt = OdString::kEmpty, int options = 0,
                               const OdDbSelectionSet* defaultSelection = nullptr,
                               const OdString& keywords = OdString::kEmpty,
                               OdSSetTracker* tracker = nullptr) override;

    void setDatabase(OdDbDatabase* database) { m_database = database; }
    // The text written since the last call of clearTranscript.
    const std::wstring& transcript() const { return m_transcript; }
    void clearTranscript() { m_transcript.clear(); }

private:
    std::istream& m_in;
    std::ostream& m_out;
    OdDbDatabase* m_database = nullptr;
    std::wstring m_transcript;
};
} // namespace cadhost
