#pragma once
// Command-line services that the host executable exports to its modules (the host's SDS
// interface). The module only declares them; the executable that loads it defines them.
#include <cwchar>

// Result codes and the type codes of the typed value lists.
#define RTNONE 5000  // ends a list of typed values
#define RTREAL 5001  // double
#define RTPOINT 5002 // const double[3]
#define RTSHORT 5003 // int (a 16-bit value)
#define RTSTR 5005   // const wchar_t*
#define RTLONG 5010  // int (a 32-bit value)
#define RTNORM 5100
#define RTERROR (-5001)

extern "C"
{
    // Runs a host command given as a list of typed values, (type, value) pairs ended by RTNONE:
    // sds_command(RTSTR, L"_menuload", RTSTR, path, RTNONE). RTNORM when the command ran.
    int sds_command(int type, ...);
    // Carries out a menu command such as L"P10=+Tarvex.pop1" (insert pull-down menu pop1 of the menu
    // group Tarvex at position 10 of the menu bar). RTNORM when it was carried out.
    int sds_menucmd(const wchar_t* command);
}
