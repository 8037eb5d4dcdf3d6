// The command-line services that the host executable exports to the modules it loads.
#include "SdsServices.h"

#include <cstdarg>
#include <cwctype>
#include <iostream>
#include <string>
#include <vector>

#include "MenuBar.h"
#include "drawing/EdCommand.h"
#include "drawing/OdError.h"
#include "framework/TextEncoding.h"
#include "hostapi/HostServices.h"

#define CADHOST_EXPORT __attribute__((visibility("default")))

namespace cadhost
{
SdsSettings& HostSdsSettings()
{
    static SdsSettings settings;
    return settings;
}

namespace
{
// The strings of a typed value list; other values are read past. False for a type whose size is
// unknown, after which nothing more can be read safely.
bool ReadStrings(int type, va_list values, std::vector<std::wstring>& strings)
{
    for (; type != RTNONE; type = va_arg(values, int))
    {
        switch (type)
        {
        case RTSTR:
        {
            const wchar_t* text = va_arg(values, const wchar_t*);
            strings.emplace_back(text ? text : L"");
            break;
        }
        case RTREAL:
            va_arg(values, double);
            break;
        case RTPOINT:
            va_arg(values, const double*);
            break;
        case RTSHORT:
        case RTLONG:
            va_arg(values, int);
            break;
        default:
            return false;
        }
    }
    return true;
}

// "_menuload", ".menuload" and "menuload" name the same command: the prefixes only choose the
// English, built-in form.
std::wstring CommandName(std::wstring name)
{
    while (!name.empty() && (name[0] == L'_' || name[0] == L'.'))
        name.erase(0, 1);
    return name;
}

bool IsMenuLoad(const std::wstring& name)
{
    std::wstring lower;
    for (wchar_t ch : name)
        lower += static_cast<wchar_t>(std::towlower(ch));
    return lower == L"menuload";
}

int LoadMenu(const std::vector<std::wstring>& strings)
{
    if (strings.size() < 2)
        return RTERROR;
    const std::wstring& path = strings[1];
    if (!HostMenuBar().LoadMenuFile(path))
    {
        // Not an error for the module: it does not look at the result.
        std::cerr << "cadhost: note: menu file not found: " << framework::ToUtf8(path) << std::endl;
        return RTERROR;
    }
    if (HostSdsSettings().verbose)
        std::cout << "Menu loaded: " << framework::ToUtf8(path) << " (menu group "
                  << framework::ToUtf8(HostMenuBar().LoadedMenus().back().group) << ")" << std::endl;
    return RTNORM;
}

int RunRegisteredCommand(const std::wstring& name)
{
    OdEdCommandContext* context = HostSdsSettings().context;
    OdEdCommandPtr command = odedRegCmds()->lookupCmd(OdString(name));
    if (!context || command.isNull())
        return RTERROR;
    try
    {
        command->execute(context);
        return RTNORM;
    }
    catch (const OdError& error)
    {
        std::cerr << "cadhost: command " << framework::ToUtf8(name)
                  << " failed: " << framework::ToUtf8(error.description().c_str()) << std::endl;
        return RTERROR;
    }
}
} // namespace
} // namespace cadhost

extern "C" CADHOST_EXPORT int sds_command(int type, ...)
{
    std::vector<std::wstring> strings;
    va_list values;
    va_start(values, type);
    const bool complete = cadhost::ReadStrings(type, values, strings);
    va_end(values);
    if (!complete || strings.empty())
        return RTERROR;
    const std::wstring name = cadhost::CommandName(strings[0]);
    if (cadhost::IsMenuLoad(name))
        return cadhost::LoadMenu(strings);
    return cadhost::RunRegisteredCommand(name);
}

extern "C" CADHOST_EXPORT int sds_menucmd(const wchar_t* command)
{
    if (!command)
        return RTERROR;
    const bool done = cadhost::HostMenuBar().MenuCommand(command);
    if (cadhost::HostSdsSettings().verbose)
        std::cout << (done ? "Menu command: " : "Menu command refused: ") << framework::ToUtf8(command)
                  << std::endl;
    return done ? RTNORM : RTERROR;
}
