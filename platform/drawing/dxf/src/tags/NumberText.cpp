/*
 * Formats and parses the numbers of DXF pairs: reals, integers, hexadecimal handles and padded
 * group codes. Formatters write into a buffer of kNumberTextSize and return the length, with no
 * terminating zero. Parsers first trim blanks and a leading plus, accept only text consumed whole,
 * and leave value untouched when they fail.
 */
#include "tags/NumberText.h"

#include <charconv>
#include <cmath>

namespace dxf::detail
{
namespace
{
std::string_view Trimmed(std::string_view text)
{
    // Trailing carriage returns go too, so lines ending in CRLF parse.
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    // from_chars refuses a plus: "+5" becomes "5"; "+-5" and a lone "+" stay and fail.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-')
        text.remove_prefix(1);
    return text;
}
} // namespace

std::size_t FormatReal(double value, char* out)
{
    // NaN and infinities write nothing and give length 0.
    if (!std::isfinite(value))
        return 0;
    // Two places are kept free for the ".0" added below.
    const auto result = std::to_chars(out, out + kNumberTextSize - 2, value);
    char* end = result.ptr;
    bool marked = false;
    for (const char* c = out; c != end; ++c)
        if (*c == '.' || *c == 'e')
        {
            marked = true;
            break;
        }
    // A whole value such as 3 becomes "3.0" so it reads back as a real; "1e+20" already has its
    // mark.
    if (!marked)
    {
        *end++ = '.';
        *end++ = '0';
    }
    return static_cast<std::size_t>(end - out);
}

std::size_t FormatInteger(long long value, char* out)
{
    return static_cast<std::size_t>(std::to_chars(out, out + kNumberTextSize, value).ptr - out);
}

std::size_t FormatHandle(unsigned long long value, char* out)
{
    static const char digits[] = "0123456789ABCDEF";
    char reversed[kNumberTextSize];
    std::size_t count = 0;
    // The loop runs at least once, so 0 gives "0"; 255 gives "FF", upper case with no leading
    // zeros.
    do
    {
        reversed[count++] = digits[value & 0xF];
        value >>= 4;
    } while (value != 0);
    for (std::size_t i = 0; i < count; ++i)
        out[i] = reversed[count - 1 - i];
    return count;
}

std::size_t FormatGroupCode(int code, char* out)
{
    char digits[kNumberTextSize];
    const std::size_t length = FormatInteger(code, digits);
    // Codes are right-aligned in three places: 8 gives "  8", 1001 stays "1001".
    std::size_t pad = length < 3 ? 3 - length : 0;
    for (std::size_t i = 0; i < pad; ++i)
        out[i] = ' ';
    for (std::size_t i = 0; i < length; ++i)
        out[pad + i] = digits[i];
    return pad + length;
}

bool ParseReal(std::string_view text, double& value)
{
    text = Trimmed(text);
    if (text.empty())
        return false;
    double parsed = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

bool ParseInteger(std::string_view text, long long& value)
{
    text = Trimmed(text);
    if (text.empty())
        return false;
    long long parsed = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (result.ec == std::errc() && result.ptr == text.data() + text.size())
    {
        value = parsed;
        return true;
    }
    // Some writers put integers as reals ("1.0"); a whole number in range is taken.
    double real = 0.0;
    // "1.0" gives 1 and "2.5" fails; the bound keeps the cast within long long.
    if (ParseReal(text, real) && real == std::floor(real) && std::fabs(real) < 9.0e18)
    {
        value = static_cast<long long>(real);
        return true;
    }
    return false;
}

bool ParseHandle(std::string_view text, unsigned long long& value)
{
    text = Trimmed(text);
    // More than 16 hex digits cannot fit in 64 bits.
    if (text.empty() || text.size() > 16)
        return false;
    unsigned long long parsed = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), parsed, 16);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size())
        return false;
    value = parsed;
    return true;
}
} // namespace dxf::detail
