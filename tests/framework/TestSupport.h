#pragma once
// Helpers shared by the framework suites.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "framework/CString.h"
#include "framework/TextEncoding.h"

// Failing comparisons show the text, not the pointer a CString converts to.
inline void PrintTo(const CString& text, std::ostream* out)
{
    *out << '"' << framework::ToUtf8(text.str()) << '"';
}

namespace testsupport
{
// Sets an environment variable for one scope and restores the earlier state.
class EnvGuard
{
public:
    EnvGuard(const char* name, const char* value) : m_name(name)
    {
        if (const char* old = std::getenv(name))
            m_old = old, m_had = true;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~EnvGuard()
    {
        if (m_had)
            ::setenv(m_name.c_str(), m_old.c_str(), 1);
        else
            ::unsetenv(m_name.c_str());
    }
    EnvGuard(const EnvGuard&) = delete;
    EnvGuard& operator=(const EnvGuard&) = delete;

private:
    std::string m_name, m_old;
    bool m_had = false;
};

// A fresh folder for one test, removed with everything in it at scope exit.
class TempFolder
{
public:
    explicit TempFolder(const std::string& name)
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_path = std::filesystem::path(::testing::TempDir()) /
                 (std::string("tarvex_") + (info ? info->name() : "test") + "_" + std::to_string(::getpid())) / name;
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~TempFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_path.parent_path(), ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};
} // namespace testsupport
