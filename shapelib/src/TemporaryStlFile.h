#pragma once
#include <string>

#include "framework/CString.h"

namespace brelix
{
// A fresh name for the STL round trip, in a private folder of this process (mode 0700, made
// with a unique name once per process inside the folder that the environment variable "temp"
// names, any letter case, else TMPDIR, else /tmp). The file itself is not created here: the STL
// writer creates it new, which is also what makes the round trip cheap (a file truncated and
// written again is forced to disk when it is closed on ext4, and deleting it waits for that).
// Nobody else can create, replace or link a file in the private folder, so the name needs no
// exclusive creation. The file is removed when the object goes, whatever happened in between,
// and on SIGINT, SIGTERM or SIGHUP; the private folder at process exit and on those signals.
class TemporaryStlFile
{
public:
    TemporaryStlFile();
    ~TemporaryStlFile();
    TemporaryStlFile(const TemporaryStlFile&) = delete;
    TemporaryStlFile& operator=(const TemporaryStlFile&) = delete;

    // False when the private folder could not be made; Error() says why.
    bool Reserved() const { return !m_file.empty(); }
    // The file's path; empty when no name could be reserved.
    const CString& Path() const { return m_path; }
    // Why no name could be reserved, for the user.
    const CString& Error() const { return m_error; }

    // The folder the private folder goes into, by the rule above.
    static CString Folder();

private:
    std::string m_file; // as the C library sees it
    CString m_path;
    CString m_error;
    int m_cleanup = -1; // the signal-time removal of the file
};
} // namespace brelix
