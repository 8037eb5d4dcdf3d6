#pragma once
// The whole content of a file in memory. Drawings run to hundreds of megabytes, so the memory
// is asked for in large pages where the system has them: it is filled and read in one sweep,
// and small pages would make each of those steps pay for a fault per 4 kilobytes.
#include <cstddef>
#include <string_view>

namespace dxf::detail
{
class FileBuffer
{
public:
    FileBuffer() = default;
    FileBuffer(const FileBuffer&) = delete;
    FileBuffer& operator=(const FileBuffer&) = delete;
    ~FileBuffer();

    // Reads everything from the open file; false with errno set when it cannot.
    bool readAll(int fd);
    std::string_view content() const { return std::string_view(m_data, m_size); }

private:
    bool reserve(std::size_t capacity);

    char* m_data = nullptr;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};
} // namespace dxf::detail
