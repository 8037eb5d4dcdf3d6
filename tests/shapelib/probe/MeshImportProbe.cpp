// Imports one file with surfaces as meshes and prints "<result> <summary>" of what came back;
// the tests run it as a process of its own (two at once, or stopped by a signal).
#include <cstdio>

#include "testsupport/GeometrySet.h"
#include "framework/TextEncoding.h"

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    testsupport::GeometrySet result;
    const int ok = result.Import(CString(framework::FromUtf8(argv[1])), 0);
    std::printf("%d %s\n", ok, result.Summary().c_str());
    return ok == 1 ? 0 : 1;
}
