#pragma once
// The model-space entities of a saved drawing, all kinds together, as ezdxf counts them; a drawing
// that ezdxf cannot load, or whose audit finds errors, fails the test.
#include <gtest/gtest.h>

#include <string>

#include "DxfCheck.h"

namespace tarvex_test
{
inline long EntityTotal(const std::string& path)
{
    const DxfReport dxf = CheckDxf(path);
    EXPECT_TRUE(dxf.loaded) << path << ": " << dxf.loadError;
    EXPECT_EQ(dxf.auditErrors, 0) << path;
    long total = 0;
    for (const auto& [kind, count] : dxf.counts)
        total += count;
    return total;
}
} // namespace tarvex_test
