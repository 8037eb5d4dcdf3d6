/*
 * Defines the host's command-line services inside the test program, so the loaded module resolves
 * them here. Each call is recorded in one process-wide HostServiceCalls and answered with RTNORM.
 */
#include "HostServicesRecorder.h"

#include <cstdarg>

#include "hostapi/HostServices.h"

namespace tarvex_test
{
HostServiceCalls& RecordedHostServiceCalls()
{
    // A function-local static, so the record exists whenever the module first calls in, and it
    // lasts until the program ends.
    static HostServiceCalls calls;
    return calls;
}
} // namespace tarvex_test

extern "C" __attribute__((visibility("default"))) int sds_command(int type, ...)
{
    std::vector<std::wstring> strings;
    va_list values;
    va_start(values, type);
    // The arguments come in pairs, a type code and then its value, ending at the type code RTNONE;
    // each pair's code is read here and each value in the body.
    for (; type != RTNONE; type = va_arg(values, int))
    {
        if (type != RTSTR)
        {
            va_end(values);
            return RTERROR; // the module sends strings only
        }
        const wchar_t* text = va_arg(values, const wchar_t*);
        // A null string is recorded as the text "(null)" rather than being read.
        strings.emplace_back(text ? text : L"(null)");
    }
    va_end(values);
    tarvex_test::RecordedHostServiceCalls().commands.push_back(strings);
    return RTNORM;
}

extern "C" __attribute__((visibility("default"))) int sds_menucmd(const wchar_t* command)
{
    tarvex_test::RecordedHostServiceCalls().menuCommands.emplace_back(command ? command : L"(null)");
    return RTNORM;
}
