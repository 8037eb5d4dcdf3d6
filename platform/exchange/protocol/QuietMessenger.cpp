/*
 * Empties the default messenger's printer list while the object lives, and puts the saved list
 * back when it is destroyed.
 */
#include "QuietMessenger.h"

#include <Message.hxx>
#include <Message_Messenger.hxx>

namespace exchange
{
QuietMessenger::QuietMessenger()
{
    const Handle(Message_Messenger)& messenger = Message::DefaultMessenger();
    m_saved = messenger->Printers();
    messenger->ChangePrinters().Clear();
}

QuietMessenger::~QuietMessenger()
{
    Message::DefaultMessenger()->ChangePrinters() = m_saved;
}
} // namespace exchange
