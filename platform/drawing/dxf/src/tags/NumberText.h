#pragma once
// Numbers as DXF files hold them, locale-free, in both directions: the one home of number text.
#include <cstddef>
#include <string_view>

namespace dxf::detail
{
// Room for any number these functions write.
constexpr std::size_t kNumberTextSize = 32;

// The shortest text that reads back to the same double, with a decimal point or an exponent
// ("1.0", never "1"). Gives the length, 0 for a value that is not finite.
std::size_t FormatReal(double value, char* out);
std::size_t FormatInteger(long long value, char* out);
// Upper-case hexadecimal digits without leading zeros.
std::size_t FormatHandle(unsigned long long value, char* out);
// A group code right-aligned in three columns ("  0", " 10", "330"), as DXF files write them.
std::size_t FormatGroupCode(int code, char* out);

// Surrounding blanks and a leading '+' are accepted; anything else that is not the number, and
// non-finite reals, are refused.
bool ParseReal(std::string_view text, double& value);
bool ParseInteger(std::string_view text, long long& value);
bool ParseHandle(std::string_view text, unsigned long long& value);
} // namespace dxf::detail
