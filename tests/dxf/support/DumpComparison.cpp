/*
 * Compares two dumps after dropping empty lines, lines starting with "#" and lines starting with
 * "audit". Lines are paired by position, and a pair matches when their keys agree and every later
 * token does. For each difference the report names the entity, layer record or layout above it; it
 * stops at ten differences or at a key mismatch, and notes line counts that differ.
 */
#include "DumpComparison.h"

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace dxftest
{
namespace
{
std::vector<std::string> meaningfulLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        if (!line.empty() && line[0] != '#' && line.rfind("audit", 0) != 0)
            lines.push_back(line);
    return lines;
}

std::vector<std::string> tokensOf(const std::string& line)
{
    std::vector<std::string> tokens;
    std::istringstream in(line);
    std::string token;
    while (in >> token)
        tokens.push_back(token);
    return tokens;
}

// Identical tokens match at once, and strings ("s:") must match exactly. Any other pair must both
// parse whole as numbers: under "w:" they may differ by the tolerance, elsewhere they must be
// equal in value, so "0x1p+0" and "1" match.
bool sameToken(const std::string& a, const std::string& b, bool world, double tolerance)
{
    if (a == b)
        return true;
    if (a.rfind("s:", 0) == 0 || b.rfind("s:", 0) == 0)
        return false;
    char* endA = nullptr;
    char* endB = nullptr;
    const double x = std::strtod(a.c_str(), &endA);
    const double y = std::strtod(b.c_str(), &endB);
    if (*endA != '\0' || *endB != '\0')
        return false;
    return world ? std::fabs(x - y) <= tolerance : x == y;
}

std::string shortened(const std::string& line)
{
    constexpr std::size_t kShown = 160;
    return line.size() <= kShown ? line : line.substr(0, kShown) + "...";
}

// The entity or record a line belongs to, for the message.
std::string contextOf(const std::vector<std::string>& lines, std::size_t index)
{
    // Walks back from index down to 0 inclusive; the i-- > 0 test keeps the unsigned index from
    // wrapping. The line number counts only lines that were kept, starting at 1.
    for (std::size_t i = index + 1; i-- > 0;)
        if (lines[i].rfind("entity", 0) == 0 || lines[i].rfind("layer_record", 0) == 0 ||
            lines[i].rfind("layout", 0) == 0)
            return lines[i] + " (line " + std::to_string(i + 1) + ")";
    return "start";
}
} // namespace

std::string CompareDumps(const std::string& expected, const std::string& actual, double worldTolerance)
{
    const std::vector<std::string> a = meaningfulLines(expected);
    const std::vector<std::string> b = meaningfulLines(actual);
    std::ostringstream differences;
    int shown = 0;
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common && shown < 10; ++i)
    {
        const std::vector<std::string> ta = tokensOf(a[i]);
        const std::vector<std::string> tb = tokensOf(b[i]);
        bool same = ta.size() == tb.size() && !ta.empty() && ta[0] == tb[0];
        const bool world = !ta.empty() && ta[0].rfind("w:", 0) == 0;
        for (std::size_t k = 1; same && k < ta.size(); ++k)
            same = sameToken(ta[k], tb[k], world, worldTolerance);
        if (!same)
        {
            differences << "in " << contextOf(a, i) << ":\n  expected: " << shortened(a[i])
                        << "\n  actual:   " << shortened(b[i]) << "\n";
            ++shown;
            // After a missing or extra line everything would differ.
            if (ta.empty() || tb.empty() || ta[0] != tb[0])
                break;
        }
    }
    if (a.size() != b.size())
        differences << "expected " << a.size() << " lines, found " << b.size() << "\n";
    return differences.str();
}
} // namespace dxftest
