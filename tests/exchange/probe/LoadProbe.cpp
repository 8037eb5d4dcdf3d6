// A program with the exchange library in it, and nothing else to do: it prints how many processes it
// has started by then. Built twice: loading the library at run time as a host's module brings it
// along (dlopen, local), and linked with it (TARVEX_PROBE_LINKED), as a test program is.
#include <dlfcn.h>
#include <iostream>
#include <unistd.h>

#include "testsupport/ProcessRunner.h"

#ifdef TARVEX_PROBE_LINKED
#include "exchange/QVLSTL2.h"
#endif

int main()
{
#ifdef TARVEX_PROBE_LINKED
    QVLSTL2::GetError(); // the library stays linked
#else
    if (!::dlopen(TARVEX_BIN_DIR "/libexchange.so", RTLD_NOW | RTLD_LOCAL))
    {
        std::cerr << ::dlerror() << std::endl;
        return 2;
    }
#endif
    std::cout << testsupport::ChildrenOf(::getpid()).size() << std::endl;
    return 0;
}
