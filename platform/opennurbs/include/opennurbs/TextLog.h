#pragma once
// Collects the reasons that validity tests give.
#include <string>

#include "opennurbs/Export.h"

class ON_CLASS ON_TextLog
{
public:
    // printf-style, narrow text.
    void Print(const char* format, ...) __attribute__((format(printf, 2, 3)));
    const std::string& Text() const { return m_text; }
    void Clear() { m_text.clear(); }

private:
    std::string m_text;
};
