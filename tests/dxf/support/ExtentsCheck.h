#pragma once
// A drawing's extents and active view as ezdxf reads them, with ezdxf's own box around the
// entities (tests/dxf/ezdxf/extents.py).
#include <array>
#include <string>

namespace dxftest
{
struct ExtentsCheck
{
    bool read = false;
    std::string output; // the script's whole output, for failure messages
    std::array<double, 3> extmin{}, extmax{};
    double viewX = 0.0, viewY = 0.0, viewHeight = 0.0, aspectRatio = 0.0;
    bool hasBox = false;
    std::array<double, 3> boxMin{}, boxMax{};
    // Entities whose box reaches beyond $EXTMIN/$EXTMAX (texts not measured); -1 when not read.
    int outside = -1;
};

ExtentsCheck CheckExtents(const std::string& path);
} // namespace dxftest
