#pragma once
// OpenCASCADE's writers report every transfer on the console; a test log needs none of it. The
// printers come back when the guard goes.
#include <Message.hxx>
#include <Message_Messenger.hxx>

namespace testsupport
{
struct SilentWriters
{
    SilentWriters() : saved(Message::DefaultMessenger()->Printers())
    {
        Message::DefaultMessenger()->ChangePrinters().Clear();
    }
    ~SilentWriters() { Message::DefaultMessenger()->ChangePrinters() = saved; }
    SilentWriters(const SilentWriters&) = delete;
    SilentWriters& operator=(const SilentWriters&) = delete;

    Message_SequenceOfPrinters saved;
};
} // namespace testsupport
