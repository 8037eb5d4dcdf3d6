#pragma once
// Helpers shared by the framework and GUI suites.
#include <ostream>

#include <gtest/gtest.h>

#include "framework/CString.h"
#include "framework/TextEncoding.h"
#include "testsupport/Environment.h"
#include "testsupport/TempFolder.h"

// Failing comparisons show the text, not the pointer a CString converts to.
inline void PrintTo(const CString& text, std::ostream* out)
{
    *out << '"' << framework::ToUtf8(text.str()) << '"';
}
