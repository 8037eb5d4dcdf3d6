#include "StandardStreams.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <unistd.h>

namespace cadhost
{
namespace
{
int g_outputError = 0; // errno of the first failed flush of standard output
} // namespace

void OpenClosedStandardDescriptors()
{
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd)
    {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        // The lowest free number: this one, since those below it are open by now.
        const int opened = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (opened >= 0 && opened != fd)
        {
            ::dup2(opened, fd);
            ::close(opened);
        }
    }
}

void FlushOutput(std::ostream& out)
{
    const bool wasGood = out.good();
    out.flush();
    if (&out == &std::cout && wasGood && !out.good() && g_outputError == 0)
        g_outputError = errno != 0 ? errno : EIO;
}

std::string StandardOutputFailure()
{
    FlushOutput(std::cout);
    if (std::cout.good())
        return std::string();
    return std::string(" (") + (g_outputError != 0 ? std::strerror(g_outputError) : "for an unknown reason") +
           ")";
}
} // namespace cadhost
