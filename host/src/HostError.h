#pragma once
// A failure that ends the host's job, with the exit status it ends with.
#include <stdexcept>
#include <string>

namespace cadhost
{
// Exit statuses of cadhost.
enum ExitStatus
{
    kSuccess = 0,
    kCommandFailed = 1, // the command reported a failure, was cancelled or raised an error
    kBadInput = 2,      // a wrong command line, or an input file that cannot be read
    kModuleFailed = 3,  // the module, or its reader, could not be loaded or started
    kDrawingFailed = 4, // the drawing could not be opened or saved (where asked to: checked first)
};

class HostError : public std::runtime_error
{
public:
    HostError(ExitStatus status, const std::string& message) : std::runtime_error(message), m_status(status)
    {
    }
    ExitStatus status() const { return m_status; }

private:
    ExitStatus m_status;
};
} // namespace cadhost
