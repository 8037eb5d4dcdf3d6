#include "gui/QVLRegistry.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

// Only the narrow (UTF-8) form is used, whose code libsimpleini holds; the wide conversions would
// need a header that Debian does not ship.
#define SI_NO_CONVERSION
#include <SimpleIni.h>

#include "SettingsFiles.h"
#include "framework/TextEncoding.h"

namespace fs = std::filesystem;

namespace
{
constexpr UINT kReadWriteAccess = 0x2001F; // KEY_READ | KEY_WRITE: the settings are read and written
constexpr const char* kSection = "Values";

struct LoadedKey
{
    CSimpleIniA ini{true};
    bool exists = false;
    bool damaged = false; // there is a file, but not one this library wrote
};

void Load(const fs::path& file, LoadedKey& key)
{
    std::optional<std::string> text = qvlgui::ReadSettingsText(file);
    std::error_code ec;
    key.exists = fs::exists(file, ec);
    if (!text)
    {
        key.damaged = key.exists;
        return;
    }
    bool blank = text->find_first_not_of(" \t\r\n") == std::string::npos;
    if (text->find('\0') != std::string::npos || key.ini.LoadData(*text) < 0 ||
        (!blank && key.ini.GetSectionSize(kSection) < 0))
    {
        key.ini.Reset();
        key.damaged = true;
    }
}

// Takes the registry's lock file for one read-modify-write, so that two programs writing values
// of the same root at once both keep theirs.
class RootLock
{
public:
    explicit RootLock(const fs::path& folder)
    {
        std::error_code ec;
        fs::create_directories(folder, ec);
        m_fd = ::open((folder / ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (m_fd >= 0)
            while (::flock(m_fd, LOCK_EX) != 0 && errno == EINTR)
            {
            }
    }
    ~RootLock()
    {
        if (m_fd >= 0)
            ::close(m_fd); // releases the lock
    }
    RootLock(const RootLock&) = delete;
    RootLock& operator=(const RootLock&) = delete;

private:
    int m_fd = -1;
};

std::optional<fs::path> KeyFile(HKEY root, const CString& path)
{
    std::optional<fs::path> folder = qvlgui::RootFolder(root);
    std::optional<std::string> name = qvlgui::KeyFileName(path.str());
    if (!folder || !name)
        return std::nullopt;
    return *folder / *name;
}

std::optional<std::string> ReadValue(HKEY root, const CString& path, const CString& name)
{
    if (path.IsEmpty())
        return std::nullopt;
    std::optional<fs::path> file = KeyFile(root, path);
    if (!file)
        return std::nullopt;
    LoadedKey key;
    Load(*file, key);
    const char* value =
        key.ini.GetValue(kSection, qvlgui::EncodeIniText(framework::ToUtf8(name), true).c_str());
    if (!value)
        return std::nullopt;
    return qvlgui::DecodeIniText(value);
}

std::optional<int> ParseInt(std::string text)
{
    size_t first = text.find_first_not_of(" \t");
    size_t last = text.find_last_not_of(" \t");
    if (first == std::string::npos)
        return std::nullopt;
    text = text.substr(first, last - first + 1);
    if (text[0] == '+')
        text.erase(0, 1);
    long long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < INT_MIN || value > INT_MAX)
        return std::nullopt;
    return static_cast<int>(value);
}
} // namespace

QVLRegistry::QVLRegistry() : m_nAccess(kReadWriteAccess), m_hRootKey(HKEY_CURRENT_USER), m_nCreate(0) {}

QVLRegistry::~QVLRegistry() = default;

int QVLRegistry::SetRootKey(HKEY root)
{
    if (root != HKEY_CURRENT_USER && root != HKEY_LOCAL_MACHINE && root != HKEY_CLASSES_ROOT &&
        root != HKEY_USERS)
        return 0;
    m_hRootKey = root;
    return 1;
}

int QVLRegistry::SetKey(CString path, int create)
{
    std::optional<fs::path> file = KeyFile(m_hRootKey, path);
    if (!file)
        return 0;
    std::error_code ec;
    if (!create && !fs::exists(*file, ec))
        return 0;
    m_strCurrentPath = path;
    m_nCreate = create ? 1 : 0;
    return 1;
}

int QVLRegistry::ReadInt(CString name, int defaultValue)
{
    std::optional<std::string> text = ReadValue(m_hRootKey, m_strCurrentPath, name);
    std::optional<int> value = text ? ParseInt(*text) : std::nullopt;
    return value ? *value : defaultValue;
}

int QVLRegistry::ReadBool(CString name, int defaultValue)
{
    std::optional<std::string> text = ReadValue(m_hRootKey, m_strCurrentPath, name);
    if (!text)
        return defaultValue;
    if (std::optional<int> value = ParseInt(*text))
        return *value != 0 ? 1 : 0;
    CString word(framework::FromUtf8(*text));
    word.Trim();
    if (word.CompareNoCase(L"true") == 0)
        return 1;
    if (word.CompareNoCase(L"false") == 0)
        return 0;
    return defaultValue;
}

CString QVLRegistry::ReadString(CString name, CString defaultValue)
{
    std::optional<std::string> text = ReadValue(m_hRootKey, m_strCurrentPath, name);
    return text ? CString(framework::FromUtf8(*text)) : defaultValue;
}

int QVLRegistry::WriteString(CString name, CString value)
{
    if (m_strCurrentPath.IsEmpty() || name.IsEmpty())
        return 0;
    std::optional<fs::path> file = KeyFile(m_hRootKey, m_strCurrentPath);
    if (!file)
        return 0;
    RootLock lock(file->parent_path());
    LoadedKey key;
    Load(*file, key);
    if (key.damaged)
    {
        // Kept aside rather than overwritten: someone may want to see what was there.
        std::error_code ec;
        fs::rename(*file, file->string() + ".damaged", ec);
    }
    const std::string storedName = qvlgui::EncodeIniText(framework::ToUtf8(name), true);
    const std::string storedValue = qvlgui::EncodeIniText(framework::ToUtf8(value), false);
    const char* current = key.ini.GetValue(kSection, storedName.c_str(), nullptr);
    // Stored already: every rewrite is forced to disk, and an import writes all its options.
    if (!key.damaged && current && storedValue == current)
        return 1;
    std::string comment =
        "; Settings of the registry key " + qvlgui::EncodeIniText(framework::ToUtf8(m_strCurrentPath), false);
    key.ini.SetValue(kSection, nullptr, nullptr, comment.c_str());
    key.ini.SetValue(kSection, storedName.c_str(), storedValue.c_str());
    std::string text;
    if (key.ini.Save(text) < 0)
        return 0;
    return qvlgui::ReplaceSettingsText(*file, text) ? 1 : 0;
}

int QVLRegistry::WriteInt(CString name, int value)
{
    return WriteString(name, CString(std::to_wstring(value)));
}

int QVLRegistry::WriteBool(CString name, int value)
{
    return WriteString(name, CString(value ? L"1" : L"0"));
}

CString QVLRegistry::GetSettingsFile() const
{
    if (m_strCurrentPath.IsEmpty())
        return CString();
    std::optional<fs::path> file = KeyFile(m_hRootKey, m_strCurrentPath);
    return file ? CString(framework::FromUtf8(file->string())) : CString();
}
