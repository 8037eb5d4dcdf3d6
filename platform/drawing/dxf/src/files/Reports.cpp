/*
 * Totals a report by adding up every count in its map of names, so an empty map gives 0.
 */
#include "dxf/DxfReports.h"

namespace dxf
{
namespace
{
std::size_t Sum(const std::map<std::string, std::size_t>& counts)
{
    std::size_t total = 0;
    for (const auto& entry : counts)
        total += entry.second;
    return total;
}
} // namespace

std::size_t WriteReport::totalLeftOut() const
{
    return Sum(leftOut);
}
std::size_t ReadReport::totalSkipped() const
{
    return Sum(skipped);
}
} // namespace dxf
