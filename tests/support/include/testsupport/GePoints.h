#pragma once
// Points of the drawing SDK compared in tests, shown as coordinates when they differ.
#include <gtest/gtest.h>

#include "DrawingSdk.h"

namespace testsupport
{
inline void expectPoint(const OdGePoint3d& actual, const OdGePoint3d& expected, double tolerance = 1e-9)
{
    EXPECT_TRUE(actual.isEqualTo(expected, OdGeTol(tolerance)))
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", "
        << expected.y << ", " << expected.z << ")";
}
} // namespace testsupport
