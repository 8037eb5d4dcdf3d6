#include "files/FileBuffer.h"

#include <cerrno>
#include <cstring>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dxf::detail
{
namespace
{
constexpr std::size_t kLargePage = std::size_t(1) << 21;

std::size_t RoundedUp(std::size_t size)
{
    return (size + kLargePage - 1) / kLargePage * kLargePage;
}
} // namespace

FileBuffer::~FileBuffer()
{
    if (m_data)
        ::munmap(m_data, m_capacity);
}

bool FileBuffer::reserve(std::size_t capacity)
{
    capacity = RoundedUp(capacity);
    void* memory = ::mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
    {
        errno = ENOMEM;
        return false;
    }
    // Only advice: without large pages the buffer works the same, only slower.
    ::madvise(memory, capacity, MADV_HUGEPAGE);
    if (m_data)
    {
        std::memcpy(memory, m_data, m_size);
        ::munmap(m_data, m_capacity);
    }
    m_data = static_cast<char*>(memory);
    m_capacity = capacity;
    return true;
}

bool FileBuffer::readAll(int fd)
{
    struct stat info;
    if (::fstat(fd, &info) != 0)
        return false;
    if (S_ISDIR(info.st_mode))
    {
        errno = EISDIR;
        return false;
    }
    // One byte more than the size says, to meet the end without growing a full buffer.
    if (!reserve((info.st_size > 0 ? static_cast<std::size_t>(info.st_size) : 0) + 1))
        return false;
    for (;;)
    {
        // A file that grew meanwhile, or one without a size (a pipe).
        if (m_size == m_capacity && !reserve(m_capacity * 2))
            return false;
        const ssize_t got = ::read(fd, m_data + m_size, m_capacity - m_size);
        if (got < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (got == 0)
            return true;
        m_size += static_cast<std::size_t>(got);
    }
}
} // namespace dxf::detail
