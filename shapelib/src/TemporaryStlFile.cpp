#include "TemporaryStlFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "framework/RuntimeLibrary.h"
#include "framework/TextEncoding.h"
#include "framework/WideFormat.h"

namespace brelix
{
namespace
{
constexpr char kPattern[] = "QVLTemp-XXXXXX.stl";
constexpr int kSuffixLength = 4; // ".stl"
} // namespace

CString TemporaryStlFile::Folder()
{
    const wchar_t* temp = _wgetenv(L"temp");
    if (temp && *temp)
        return CString(temp);
    const char* tmpdir = std::getenv("TMPDIR");
    if (tmpdir && *tmpdir)
        return CString(framework::FromUtf8(tmpdir));
    return CString(L"/tmp");
}

TemporaryStlFile::TemporaryStlFile()
{
    const CString folder = Folder();
    std::string name = framework::ToUtf8(folder);
    if (name.back() != '/')
        name += '/';
    name += kPattern;
    // mkstemps creates the file with O_CREAT | O_EXCL and mode 0600.
    const int fd = ::mkstemps(name.data(), kSuffixLength);
    if (fd < 0)
    {
        m_error = CString(framework::FormatWide(L"Unable to create a temporary file in %s (%hs)", folder.GetString(),
                                                std::strerror(errno)));
        return;
    }
    ::close(fd);
    m_file = name;
    m_path = CString(framework::FromUtf8(name));
}

TemporaryStlFile::~TemporaryStlFile()
{
    if (!m_file.empty())
        ::unlink(m_file.c_str());
}
} // namespace brelix
