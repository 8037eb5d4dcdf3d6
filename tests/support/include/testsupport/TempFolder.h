#pragma once
// A fresh folder of a test's own under the system's temporary folder, removed with everything
// in it (read-only files and folders included) when the test is done with it.
#include <filesystem>
#include <string>

namespace testsupport
{
class TempFolder
{
public:
    // `label` (UTF-8; spaces and letters beyond ASCII welcome) starts the folder's name.
    explicit TempFolder(const std::string& label = "tarvex-test");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    // A path inside the folder (UTF-8 name; the file is not created).
    std::filesystem::path file(const std::string& name) const
    {
        return m_path / std::filesystem::u8path(name);
    }
    std::filesystem::path operator/(const std::string& name) const { return file(name); }

private:
    std::filesystem::path m_path;
};
} // namespace testsupport
