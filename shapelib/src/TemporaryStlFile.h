#pragma once
#include <string>

#include "framework/CString.h"

namespace brelix
{
// A new, empty file of our own for the STL round trip: created exclusively (never an existing
// file or a link someone planted) with a unique name in the folder that the environment
// variable "temp" names (any letter case), else TMPDIR, else /tmp. Removed when the object
// goes, whatever happened in between.
class TemporaryStlFile
{
public:
    TemporaryStlFile();
    ~TemporaryStlFile();
    TemporaryStlFile(const TemporaryStlFile&) = delete;
    TemporaryStlFile& operator=(const TemporaryStlFile&) = delete;

    bool Created() const { return !m_file.empty(); }
    // The file's path; empty when it could not be created.
    const CString& Path() const { return m_path; }
    // Why it could not be created, for the user.
    const CString& Error() const { return m_error; }

    // The folder the file goes into, by the rule above.
    static CString Folder();

private:
    std::string m_file; // as the C library sees it
    CString m_path;
    CString m_error;
};
} // namespace brelix
