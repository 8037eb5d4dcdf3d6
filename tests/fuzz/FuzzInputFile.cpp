/*
 * Backs WriteInputFile with one private temporary folder per process, made on first use under
 * /dev/shm when writable and otherwise /tmp, and removed at exit. Each call overwrites the single
 * file input<extension> in it, so inputs with the same extension reuse one path.
 */
#include "FuzzInputFile.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <unistd.h>

namespace fuzzing
{
namespace
{
std::string g_folder;

void RemoveFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(g_folder, ignored);
}

const std::string& Folder()
{
    // An empty g_folder means the folder is not made yet; later calls reuse the stored name.
    if (g_folder.empty())
    {
        // Memory-backed where there is such a folder: a file per input costs no disk writes.
        const char* base = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        std::string pattern = std::string(base) + "/tarvex-fuzz-XXXXXX";
        // mkdtemp rewrites the six X characters in place in pattern's buffer, so pattern then
        // holds the real folder name.
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make the folder of the inputs");
        g_folder = pattern;
        std::atexit(RemoveFolder);
    }
    return g_folder;
}
} // namespace

std::string WriteInputFile(const std::uint8_t* data, std::size_t size, const std::string& extension)
{
    const std::string path = Folder() + "/input" + extension;
    // Mode "wb" truncates, so a shorter input leaves none of the previous input's bytes behind.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        throw std::runtime_error("cannot write " + path);
    // A size of 0 skips fwrite, so data is never read when the settings fuzzer passes nullptr.
    if (size > 0)
        std::fwrite(data, 1, size, file);
    std::fclose(file);
    return path;
}
} // namespace fuzzing
