#pragma once
// Names for the cases of parameterised suites. GoogleTest takes only letters, digits and '_' in
// a case's name, and without a name generator ctest would name the case after the bytes of its
// parameter; these turn readable text into a valid name.
#include <cctype>
#include <charconv>
#include <string>
#include <string_view>

namespace testsupport
{
// Letters and digits kept, every other character '_': "iges/bearing.iges" is "iges_bearing_iges".
inline std::string ParamName(std::string_view text)
{
    std::string name(text);
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

// A number in a name, in its shortest form: "-0.015" is "m0p015", "1e-05" is "1em05", "2e+06" is
// "2e06"; integers are written whole.
template <class Number> std::string NumberName(Number value)
{
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value).ptr;
    std::string name;
    for (const char* c = text; c != written; ++c)
        if (*c != '+')
            name += *c == '-' ? 'm' : *c == '.' ? 'p' : *c;
    return name;
}
} // namespace testsupport
