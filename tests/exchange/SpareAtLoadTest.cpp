// The first spare worker starts as the library loads only where a module brings the library along at
// run time (a host loading the plug-in, which reads next), never in a program linked with it (every
// test program, the tools and benchmarks), which starts its workers as it reads.
#include <gtest/gtest.h>

#include "testsupport/ProcessRunner.h"

namespace
{
TEST(SpareAtLoad, StartsOnlyWhereAModuleBringsTheLibraryAlong)
{
    const testsupport::ProcessResult loaded =
        testsupport::RunProcess({TARVEX_BIN_DIR "/exchange_load_probe"});
    ASSERT_EQ(loaded.exitStatus, 0) << loaded.err;
    EXPECT_EQ(loaded.out, "1\n") << "processes started by a host's loading of the library";

    const testsupport::ProcessResult linked =
        testsupport::RunProcess({TARVEX_BIN_DIR "/exchange_link_probe"});
    ASSERT_EQ(linked.exitStatus, 0) << linked.err;
    EXPECT_EQ(linked.out, "0\n") << "processes started by loading a program linked with the library";
}
} // namespace
