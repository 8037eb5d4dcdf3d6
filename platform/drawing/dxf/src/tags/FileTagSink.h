#pragma once
// The sink of a DXF file: pairs formatted into one buffer that goes to the file in large writes.
#include <string>
#include <sys/types.h>

#include "dxf/TagSink.h"

namespace dxf::detail
{
class FileTagSink final : public TagSink
{
public:
    // Writes to an open file descriptor, which stays the caller's to close.
    explicit FileTagSink(int fd);

    void put(int code, std::string_view value) override;
    // Hands the buffer to the file when it has grown large; records are never split.
    std::size_t mark() override;
    void rollback(std::size_t position) override;

    // Writes what is left; gives 0 or the errno of the first failed write.
    int finish();
    int error() const { return m_error; }

private:
    void flush();

    int m_fd;
    int m_error = 0;
    off_t m_written = 0;
    std::string m_buffer;
};
} // namespace dxf::detail
