/*
 * Appends printf-style text to the log's buffer. It measures first with a copied argument list,
 * because a va_list cannot be reused after vsnprintf has consumed it.
 */
#include "opennurbs/TextLog.h"

#include <cstdarg>
#include <cstdio>

void ON_TextLog::Print(const char* format, ...)
{
    if (!format)
        return;
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length > 0)
    {
        const size_t at = m_text.size();
        m_text.resize(at + static_cast<size_t>(length) + 1);
        std::vsnprintf(&m_text[at], static_cast<size_t>(length) + 1, format, args);
        // One extra byte held vsnprintf's terminating null and is dropped here.
        m_text.resize(at + static_cast<size_t>(length));
    }
    va_end(args);
}
