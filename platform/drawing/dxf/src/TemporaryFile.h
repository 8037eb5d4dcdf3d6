#pragma once
// A file of a save that is not yet the drawing: a short unique name in the target's folder
// (".~dxf" and six random letters, so that no legal target name is too long for it), made by us
// alone, removed on every path that does not keep it, SIGINT, SIGTERM and SIGHUP included.
#include <string>

namespace dxf::detail
{
class TemporaryFile
{
public:
    // A new empty file in `folder`, open for writing with the permissions a new file gets there.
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

    // Flushes the file to disk and closes it; 0 or the errno of the failure.
    int syncAndClose();
    // Gives the file the name `path` (a rename, replacing what is there); 0 or the errno. From
    // then on the file is no longer removed.
    int renameTo(const std::string& path);

private:
    TemporaryFile() = default;
    void registerCleanup();

    int m_fd = -1;
    int m_cleanup = -1;
    std::string m_name;
};
} // namespace dxf::detail
