/*
 * Keeps the file a save is about to replace under its backup name. It first gives the file a
 * second name (hard link) under a fresh temporary name in the target's folder, then renames that
 * onto the backup path. Where no link can be made, it writes a copy into a new temporary file
 * instead, copying the target's permission bits and flushing it before the rename. Because only a
 * finished temporary is renamed, an earlier backup is either replaced whole or left as it was.
 */
#include "files/DrawingBackup.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "files/TemporaryFile.h"

namespace dxf::detail
{
namespace
{
// Copies the file `from` into `to`; 0 or the errno of the failure.
int CopyInto(const std::string& from, int to)
{
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return errno;
    int error = 0;
    char buffer[1 << 16];
    for (;;)
    {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got == 0)
            break;
        if (got < 0)
        {
            if (errno == EINTR)
                continue;
            error = errno;
            break;
        }
        // A write may take only part of the chunk, so this loops until everything that was read is
        // out; a write interrupted by a signal is tried again.
        for (ssize_t done = 0; done < got && error == 0;)
        {
            const ssize_t put = ::write(to, buffer + done, static_cast<std::size_t>(got - done));
            if (put < 0 && errno != EINTR)
                error = errno;
            else if (put > 0)
                done += put;
        }
        if (error != 0)
            break;
    }
    ::close(in);
    return error;
}
} // namespace

std::string KeepBackup(const SaveTarget& target, std::string& backupPath)
{
    // This is set before anything can fail, so the caller can name the backup path in its error
    // message.
    backupPath = BackupPathOf(target.path);
    TemporaryFile link = TemporaryFile::LinkTo(target.path, target.folder);
    if (link.made())
    {
        const int error = link.renameTo(backupPath);
        // An empty string means the backup now exists; a failed rename leaves the link under its
        // temporary name, which the TemporaryFile removes.
        return error == 0 ? std::string() : ReasonOf(error);
    }
    // File systems without hard links, or links refused to us: a copy.
    TemporaryFile copy = TemporaryFile::Create(target.folder);
    if (!copy.made())
        return ReasonOf(errno);
    if (const int error = CopyInto(target.path, copy.fd()))
        return ReasonOf(error);
    ::fchmod(copy.fd(), target.info.st_mode & 07777);
    if (const int error = copy.sync())
        return ReasonOf(error);
    if (const int error = copy.renameTo(backupPath))
        return ReasonOf(error);
    return {};
}
} // namespace dxf::detail
