#pragma once
#include <Message_SequenceOfPrinters.hxx>

namespace exchange
{
// While alive, OpenCASCADE's default messenger prints nothing: its readers' chatter and their
// parse errors would land in the host's output, and the user gets our reason instead.
class QuietMessenger
{
public:
    QuietMessenger();
    ~QuietMessenger();
    QuietMessenger(const QuietMessenger&) = delete;
    QuietMessenger& operator=(const QuietMessenger&) = delete;

private:
    Message_SequenceOfPrinters m_saved;
};
} // namespace exchange
