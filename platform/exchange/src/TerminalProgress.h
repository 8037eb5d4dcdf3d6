#pragma once
#include <Message_ProgressIndicator.hxx>
#include <mutex>
#include <string>

namespace exchange
{
// Progress of long reads and tessellations, drawn as one updating line on stderr when stderr
// is a terminal; silent otherwise, so logs and pipes stay clean.
class TerminalProgress : public Message_ProgressIndicator
{
public:
    explicit TerminalProgress(std::string label);
    ~TerminalProgress() override;

    void Show(const Message_ProgressScope& scope, const Standard_Boolean force) override;
    void Reset() override;

    DEFINE_STANDARD_RTTI_INLINE(TerminalProgress, Message_ProgressIndicator)

private:
    std::string m_label;
    bool m_draw;
    int m_shownPercent = -1;
    std::mutex m_lock; // Show may be called from the mesher's worker threads
};
} // namespace exchange
