#pragma once
// Settings of the user, addressed as registry keys and values. Each key is one small text file in
// the user's configuration folder ($XDG_CONFIG_HOME, else ~/.config), under
// "quorvel-registry/<root>/": the key path, its '\' separators and letter case folded into one safe
// file name. A value that is missing or cannot be read comes back as the default asked for; writes
// replace the file atomically, so a reader never sees half of one.
#include "framework/CString.h"
#include "framework/WinTypes.h"
#include "gui/GuiExport.h"

class QVLGUI_API QVLRegistry
{
public:
    QVLRegistry();
    ~QVLRegistry();
    QVLGUI_INLINE QVLRegistry(const QVLRegistry& other)
        : m_nAccess(other.m_nAccess), m_hRootKey(other.m_hRootKey), m_nCreate(other.m_nCreate),
          m_strCurrentPath(other.m_strCurrentPath)
    {
    }
    QVLGUI_INLINE QVLRegistry& operator=(const QVLRegistry& other)
    {
        m_nAccess = other.m_nAccess;
        m_hRootKey = other.m_hRootKey;
        m_nCreate = other.m_nCreate;
        m_strCurrentPath = other.m_strCurrentPath;
        return *this;
    }

    // One of the predefined roots (HKEY_CURRENT_USER by default); 0 for any other handle.
    int SetRootKey(HKEY root);
    // Addresses later reads and writes to the key `path` ("Software\Maker\Product"). With `create`
    // 0 the key must exist already; with 1 it is made by the first write. 0 for a path that names
    // no key (empty, or too long for a file name).
    int SetKey(CString path, int create);

    int ReadInt(CString name, int defaultValue);
    // 0 or 1 (any non-zero stored integer is 1), or the default.
    int ReadBool(CString name, int defaultValue);
    CString ReadString(CString name, CString defaultValue);
    // 1 when stored, 0 when the settings file could not be written (nothing is lost then).
    int WriteInt(CString name, int value);
    int WriteBool(CString name, int value);
    int WriteString(CString name, CString value);

    // The settings file of the current key; empty when no key is set.
    CString GetSettingsFile() const;

    QVLGUI_INLINE int PathIsValid() const { return m_strCurrentPath.IsEmpty() ? 0 : 1; }
    QVLGUI_INLINE CString GetCurrentPath() const { return m_strCurrentPath; }
    QVLGUI_INLINE HKEY GetRootKey() const { return m_hRootKey; }

private:
    UINT m_nAccess; // the access asked for: read and write
    HKEY m_hRootKey;
    UINT m_nCreate; // SetKey's second argument
    CString m_strCurrentPath;
};
