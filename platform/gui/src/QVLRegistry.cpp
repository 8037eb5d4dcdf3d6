#include "gui/QVLRegistry.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <charconv>
#include <climits>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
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
    bool damaged = false; // there is a file, but not one this library wrote
    std::string problem;  // why it could not be read, when damaged
};

void Load(const fs::path& file, LoadedKey& key)
{
    std::optional<std::string> text = qvlgui::ReadSettingsText(file, key.problem);
    if (!text)
    {
        key.damaged = !key.problem.empty();
        return;
    }
    const bool blank = text->find_first_not_of(" \t\r\n") == std::string::npos;
    if (text->find('\0') != std::string::npos)
        key.problem = "it holds binary data (or text in UTF-16), not settings text";
    else if (key.ini.LoadData(*text) < 0 || (!blank && key.ini.GetSectionSize(kSection) < 0))
        key.problem = "it is not a settings file: there is no [Values] section";
    if (!key.problem.empty())
    {
        key.ini.Reset();
        key.damaged = true;
    }
}

// How long a write waits for another program to let go of the registry's lock. An honest writer
// holds it for one small file; a lock held longer belongs to a program that hangs or is stopped.
constexpr auto kLockWait = std::chrono::seconds(3);
// After such a wait, the writes of the next minute try the lock once: the few values that one
// choice of options stores then cost one wait, not one each.
constexpr auto kLockAfterWait = std::chrono::minutes(1);

// Takes the registry's lock file for one read-modify-write, so that two programs writing values
// of the same root at once both keep theirs.
class RootLock
{
public:
    explicit RootLock(const fs::path& folder) : m_file(folder / ".lock")
    {
        std::error_code ec;
        fs::create_directories(folder, ec);
        m_fd = ::open(m_file.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
        if (m_fd < 0)
            return; // the write that follows fails too, and says why
        using Clock = std::chrono::steady_clock;
        static std::atomic<Clock::rep> s_lastWait{0};
        const Clock::time_point now = Clock::now();
        const bool waitedLately =
            s_lastWait != 0 && now - Clock::time_point(Clock::duration(s_lastWait)) < kLockAfterWait;
        const Clock::time_point deadline = waitedLately ? now : now + kLockWait;
        for (;;)
        {
            if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0)
                return;
            if (errno != EWOULDBLOCK && errno != EINTR)
                return; // a file system without locks: written unlocked
            if (Clock::now() >= deadline)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        s_lastWait = Clock::now().time_since_epoch().count();
        m_held = true;
    }
    ~RootLock()
    {
        if (m_fd >= 0)
            ::close(m_fd); // releases the lock
    }
    RootLock(const RootLock&) = delete;
    RootLock& operator=(const RootLock&) = delete;

    // Another program held the lock for the whole wait.
    bool HeldElsewhere() const { return m_held; }
    const fs::path& File() const { return m_file; }

private:
    fs::path m_file;
    int m_fd = -1;
    bool m_held = false;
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
    if (key.damaged)
        qvlgui::NoteSettingsProblem(qvlgui::SettingsProblem::Kind::kUnreadable, *file, key.problem);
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
    using Problem = qvlgui::SettingsProblem::Kind;
    RootLock lock(file->parent_path());
    if (lock.HeldElsewhere())
    {
        qvlgui::NoteSettingsProblem(Problem::kUnwritable, *file,
                                    "another program holds its lock " + lock.File().string());
        return 0;
    }
    LoadedKey key;
    Load(*file, key);
    if (key.damaged)
    {
        // Kept aside rather than overwritten: someone may want to see what was there.
        const std::string aside = file->string() + ".damaged";
        std::error_code ec;
        fs::rename(*file, aside, ec);
        if (!ec)
            qvlgui::NoteSettingsProblem(Problem::kMovedAside, *file, key.problem);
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
    const std::string problem = qvlgui::ReplaceSettingsText(*file, text);
    if (problem.empty())
        return 1;
    qvlgui::NoteSettingsProblem(Problem::kUnwritable, *file, problem);
    return 0;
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
