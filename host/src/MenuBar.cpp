/*
 * Keeps the host's menus in one process-wide MenuBar. LoadMenuFile reads a file's menu group and
 * records it. MenuCommand inserts a pull-down only when its group matches a recorded one, without
 * regard to case, so a menu file must be loaded before its menus are inserted. Removal goes by
 * position alone.
 */
#include "MenuBar.h"

#include <algorithm>
#include <cwctype>
#include <fstream>
#include <regex>

#include "framework/TextEncoding.h"

namespace cadhost
{
namespace
{
bool EqualNoCase(const std::wstring& a, const std::wstring& b)
{
    // The sizes are compared first, so std::equal never reads past the end of b.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](wchar_t x, wchar_t y) { return std::towlower(x) == std::towlower(y); });
}

std::wstring Trimmed(std::wstring text)
{
    const auto notSpace = [](wchar_t ch) { return !std::iswspace(ch); };
    text.erase(text.begin(), std::find_if(text.begin(), text.end(), notSpace));
    text.erase(std::find_if(text.rbegin(), text.rend(), notSpace).base(), text.end());
    return text;
}
} // namespace

std::optional<std::wstring> MenuGroupOfFile(const std::wstring& path)
{
    std::ifstream file(framework::ToUtf8(path));
    if (!file)
        return std::nullopt;
    // The line must be longer than the key, so a bare "***MENUGROUP=" names nothing and the search
    // goes on; "  ***menugroup= Tarvex " gives "Tarvex".
    static const std::wstring kKey = L"***MENUGROUP=";
    std::string line;
    while (std::getline(file, line))
    {
        std::wstring text = Trimmed(framework::FromUtf8(line));
        if (text.size() > kKey.size() && EqualNoCase(text.substr(0, kKey.size()), kKey))
            return Trimmed(text.substr(kKey.size()));
    }
    // A readable file without such a line still counts as loaded, with an empty group.
    return std::wstring();
}

bool MenuBar::LoadMenuFile(const std::wstring& path)
{
    std::optional<std::wstring> group = MenuGroupOfFile(path);
    if (!group)
        return false;
    m_loaded.push_back({path, *group});
    return true;
}

bool MenuBar::MenuCommand(const std::wstring& command)
{
    // "P3=+Tarvex.pop1" gives position 3, group "Tarvex" and menu "pop1", since the group stops at
    // the first dot; at most four digits keep std::stoi within int.
    static const std::wregex kInsert(LR"(P(\d{1,4})=\+([^.]+)\.(.+))", std::regex::icase);
    static const std::wregex kRemove(LR"(P(\d{1,4})=-)", std::regex::icase);
    std::wsmatch match;
    if (std::regex_match(command, match, kInsert))
    {
        const std::wstring group = match[2];
        const bool loaded =
            std::any_of(m_loaded.begin(), m_loaded.end(),
                        [&](const LoadedMenu& menu) { return EqualNoCase(menu.group, group); });
        if (!loaded)
            return false;
        m_inserted.push_back({std::stoi(match[1].str()), group, match[3]});
        return true;
    }
    if (std::regex_match(command, match, kRemove))
    {
        const int position = std::stoi(match[1].str());
        // An insert at a position already taken is kept beside the earlier one, and removing that
        // position drops both; found is false only when nothing was there.
        const auto removed =
            std::remove_if(m_inserted.begin(), m_inserted.end(),
                           [&](const InsertedMenu& menu) { return menu.position == position; });
        const bool found = removed != m_inserted.end();
        m_inserted.erase(removed, m_inserted.end());
        return found;
    }
    return false;
}

MenuBar& HostMenuBar()
{
    static MenuBar menuBar;
    return menuBar;
}
} // namespace cadhost
