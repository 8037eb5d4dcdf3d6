#pragma once
// A file of a save that is not yet the drawing: a short unique name in the target's folder
// (".~dxf" and six letters, so that no legal target name is too long for it), made by us alone,
// removed on every path that does not keep it, SIGINT, SIGTERM and SIGHUP included.
//
// A writer killed outright (SIGKILL, a crash, a power cut) cannot remove its file; a later save
// into the folder does. It tells such a file by two marks that its writer gave it before the file
// had the name: its six letters are those of its inode number (so a file of someone else's, or a
// copy, never has them), and its writer holds a lock on it (flock) for as long as it lives.
#include <string>

namespace dxf::detail
{
class TemporaryFile
{
public:
    // A new empty file in `folder`, open for writing with the permissions a new file gets there,
    // locked and named by its inode where the file system allows.
    static TemporaryFile Create(const std::string& folder);
    // A second name (hard link) in `folder` for the file `existing`; not opened.
    static TemporaryFile LinkTo(const std::string& existing, const std::string& folder);

    TemporaryFile(TemporaryFile&& other) noexcept;
    TemporaryFile& operator=(TemporaryFile&&) = delete;
    TemporaryFile(const TemporaryFile&) = delete;
    ~TemporaryFile();

    // False when no file could be made; errno tells why.
    bool made() const { return !m_name.empty(); }
    int fd() const { return m_fd; }
    const std::string& name() const { return m_name; }

    // Removes the files that writers of Create left in `folder` when they were killed: named by
    // their inode, regular, of one name, and locked by no one. Nothing else is touched.
    static void RemoveAbandoned(const std::string& folder);

    // Flushes the file to disk; 0 or the errno of the failure. It stays open, and locked.
    int sync();
    // Gives the file the name `path` (a rename, replacing what is there) and closes it; 0 or the
    // errno. From then on the file is no longer removed.
    int renameTo(const std::string& path);

private:
    TemporaryFile() = default;
    void registerCleanup();
    void nameByInode(const std::string& folder);

    int m_fd = -1;
    int m_cleanup = -1;
    std::string m_name;
};
} // namespace dxf::detail
