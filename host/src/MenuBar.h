#pragma once
// The host's menus as far as a host without a screen keeps them: which menu files were loaded, with
// their menu group, and which pull-down menus were inserted where in the menu bar.
#include <optional>
#include <string>
#include <vector>

namespace cadhost
{
struct LoadedMenu
{
    std::wstring path;
    std::wstring group; // from the file's ***MENUGROUP= line; empty when it names none
};

struct InsertedMenu
{
    int position = 0;
    std::wstring group;
    std::wstring menu; // "pop1"
};

class MenuBar
{
public:
    // Loads a menu file; false when it cannot be read (nothing is recorded then).
    bool LoadMenuFile(const std::wstring& path);
    // Carries out a menu command: "P<n>=+<group>.<menu>" inserts, "P<n>=-" removes. False for a
    // command of another form or a group that is not loaded.
    bool MenuCommand(const std::wstring& command);

    const std::vector<LoadedMenu>& LoadedMenus() const { return m_loaded; }

private:
    std::vector<LoadedMenu> m_loaded;
    std::vector<InsertedMenu> m_inserted;
};

// The one menu bar of the host process, which the exported menu services work on.
MenuBar& HostMenuBar();

// The menu group a menu file declares ("***MENUGROUP=Tarvex"), matched without regard to case.
std::optional<std::wstring> MenuGroupOfFile(const std::wstring& path);
} // namespace cadhost
