#pragma once
#include <Message_ProgressIndicator.hxx>

namespace exchange
{
// OpenCASCADE's progress of a read, transfer or tessellation, shown on the process's one progress
// line (framework/ProgressLine.h) as the part done of the stage `stage`: the stage is begun unless
// it is the current one, so that a caller counting items of that stage keeps its count. Drawn only
// on a terminal.
class TerminalProgress : public Message_ProgressIndicator
{
public:
    explicit TerminalProgress(const char* stage);

    void Show(const Message_ProgressScope& scope, const Standard_Boolean force) override;

    DEFINE_STANDARD_RTTI_INLINE(TerminalProgress, Message_ProgressIndicator)
};
} // namespace exchange
