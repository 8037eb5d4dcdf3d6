#pragma once
// Where a save writes, and how: the file a path names once symbolic links are followed, and
// whether it is replaced by a complete new file (a regular file, or none yet) or written directly
// (a pipe or a character device, which a rename would replace by a regular file).
#include <string>
#include <sys/stat.h>

namespace dxf::detail
{
struct SaveTarget
{
    enum class Kind
    {
        kNewFile, // nothing there yet: a new file is made
        kFile,    // a regular file: replaced by a complete new file, keeping its permissions
        kStream,  // a pipe or a character device: written directly
    };
    Kind kind = Kind::kNewFile;
    // The file written: for a symbolic link the file it finally names (for a stream the path as
    // given, which the system follows itself, magic links of /proc included).
    std::string path;
    // The folder of `path`, where the temporary file and the backup go.
    std::string folder;
    // For kFile: the file as it is now (permissions, owner).
    struct stat info = {};
};

// Fills `target` for `path` (UTF-8). Returns an empty text when the drawing can be saved there,
// otherwise why not, in words a user understands ("the folder ... does not exist", "it is
// read-only", ...). Changes nothing on disk.
std::string InspectSaveTarget(const std::string& path, SaveTarget& target);

// The name of the backup of `path` kept by a save over itself: the extension replaced by ".bak"
// ("plan.dxf" -> "plan.bak"), or ".bak" added to a name without one.
std::string BackupPathOf(const std::string& path);

// Words for an errno of a file operation.
std::string ReasonOf(int error);
} // namespace dxf::detail
