// System variables read and written as strings, reals and integers.
#include <gtest/gtest.h>

#include "BridgeTestSupport.h"
#include "testsupport/ParamName.h"

using bridge_test::ErrorTextGuard;

namespace
{
// Gives the result type the drawing stores for the variable, read before any write.
int RawType(const OdDbDatabasePtr& db, const wchar_t* name)
{
    return db->getSysVar(name)->restype();
}

// One case for a variable of a given stored width, with a value that may be negative.
struct IntegerRead
{
    const wchar_t* name;
    int restype; // as the drawing holds it
    int stored;  // written straight into the drawing
};

class IntegerForms : public ::testing::TestWithParam<IntegerRead>
{
};
} // namespace

// The restype check makes sure each case really covers its width. value starts at 12345 to show
// the read overwrites it, and the expected result is the signed number. For example, -128 in an
// 8-bit variable reads back as -128, not 128.
TEST_P(IntegerForms, ReadsEveryIntegerWidthSignExtended)
{
    const IntegerRead c = GetParam();
    OdDbDatabasePtr db = bridge_test::NewDrawing();
    ASSERT_EQ(RawType(db, c.name), c.restype);
    db->setSysVar(c.name, OdResBuf::newRb(OdResBuf::kRtInt32, static_cast<OdInt32>(c.stored)).get());
    int value = 12345;
    EXPECT_EQ(QVLDD::GetSystemVariable(db, c.name, value), 1);
    EXPECT_EQ(value, c.stored);
}

// The cases cover 16 bits at -1 and at -32768, 8 bits at 5 and at -128, and 32 bits at 2000000,
// which is beyond 16 bits.
INSTANTIATE_TEST_SUITE_P(Widths, IntegerForms,
                         ::testing::Values(IntegerRead{L"CELWEIGHT", OdResBuf::kRtInt16, -1},
                                           IntegerRead{L"INSUNITS", OdResBuf::kRtInt16, -32768},
                                           IntegerRead{L"ENDCAPS", OdResBuf::kDxfInt8, 5},
                                           IntegerRead{L"ENDCAPS", OdResBuf::kDxfInt8, -128},
                                           IntegerRead{L"OSMODE", OdResBuf::kRtInt32, 2000000}),
                         [](const ::testing::TestParamInfo<IntegerRead>& info)
                         {
                             // The test name joins the variable name, narrowed one character at a
                             // time (the names are ASCII), with the stored number. That keeps the
                             // two ENDCAPS cases apart.
                             const std::wstring name = info.param.name;
                             return std::string(name.begin(), name.end()) + "_" +
                                    testsupport::NumberName(info.param.stored);
                         });

// The written int is cut to a signed 16-bit value. 70000 is 65536 + 4464, so it reads back as
// 4464. 32768 becomes -32768, and 65543 becomes 7.
TEST(SystemVariables, IntegerWriteKeepsOnlyTheLow16Bits)
{
    struct Case
    {
        int written;
        int read;
    } const cases[] = {{70000, 4464}, {-1, -1}, {32768, -32768}, {65536 + 7, 7}, {123, 123}};
    OdDbDatabasePtr db = bridge_test::NewDrawing();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.written);
        ASSERT_EQ(QVLDD::SetSystemVariable(db, L"INSUNITS", c.written), 1);
        EXPECT_EQ(db->getSysVar(L"INSUNITS")->getInt16(), c.read);
        int value = 0;
        EXPECT_EQ(QVLDD::GetSystemVariable(db, L"INSUNITS", value), 1);
        EXPECT_EQ(value, c.read);
    }
    // A 32-bit variable gets the low 16 bits too: the write is always a 16-bit value.
    ASSERT_EQ(QVLDD::SetSystemVariable(db, L"OSMODE", 70000), 1);
    int osmode = 0;
    ASSERT_EQ(QVLDD::GetSystemVariable(db, L"OSMODE", osmode), 1);
    EXPECT_EQ(osmode, 4464);
}

// 0.1 + 0.2 is compared exactly, so the real goes through without rounding.
TEST(SystemVariables, RealAndStringRoundTrip)
{
    OdDbDatabasePtr db = bridge_test::NewDrawing();
    ASSERT_EQ(QVLDD::SetSystemVariable(db, L"LTSCALE", 0.1 + 0.2), 1);
    double real = 0.0;
    ASSERT_EQ(QVLDD::GetSystemVariable(db, L"LTSCALE", real), 1);
    EXPECT_EQ(real, 0.1 + 0.2);

    // Percent signs are text, never a format.
    const CString text(L"100%s %d %% \u00e9t\u00e9");
    ASSERT_EQ(QVLDD::SetSystemVariable(db, L"DIMSTYLE", text), 1);
    EXPECT_EQ(db->getSysVar(L"DIMSTYLE")->restype(), OdResBuf::kRtString);
    CString read(L"unchanged");
    ASSERT_EQ(QVLDD::GetSystemVariable(db, L"DIMSTYLE", read), 1);
    EXPECT_EQ(read, text);
}

// When the stored type does not match the caller's type, the call returns 0, leaves the output as
// it was, and does not write the error text.
TEST(SystemVariables, AnotherTypeGivesZeroAndTouchesNothing)
{
    ErrorTextGuard guard;
    OdDbDatabasePtr db = bridge_test::NewDrawing();
    // This earlier text has to survive every failing call below.
    QVLDD::SetError(L"earlier reason");

    int integer = 77;
    EXPECT_EQ(QVLDD::GetSystemVariable(db, L"LTSCALE", integer), 0);
    EXPECT_EQ(integer, 77);
    double real = 7.5;
    EXPECT_EQ(QVLDD::GetSystemVariable(db, L"INSUNITS", real), 0);
    EXPECT_EQ(real, 7.5);
    CString text(L"kept");
    EXPECT_EQ(QVLDD::GetSystemVariable(db, L"INSUNITS", text), 0);
    EXPECT_EQ(text, L"kept");
    // A point is none of the three forms.
    EXPECT_EQ(QVLDD::GetSystemVariable(db, L"INSBASE", real), 0);

    EXPECT_EQ(QVLDD::GetError(), L"earlier reason");
}

// Errors raised by the SDK are caught. The call returns 0 and takes the error's description as its
// text, with percent signs kept literally.
TEST(SystemVariables, SdkErrorsAreCaughtWithTheirDescriptionAsPlainText)
{
    ErrorTextGuard guard;
    OdDbDatabasePtr db = bridge_test::NewDrawing();
    int value = 3;
    EXPECT_EQ(QVLDD::GetSystemVariable(db, L"NO%sSUCH%d", value), 0);
    EXPECT_EQ(value, 3);
    EXPECT_EQ(QVLDD::GetError(), L"Unknown system variable NO%sSUCH%d");

    // The 8-bit variable refuses 4464, the low 16 bits of 70000.
    EXPECT_EQ(QVLDD::SetSystemVariable(db, L"ENDCAPS", 70000), 0);
    EXPECT_EQ(QVLDD::GetError(), L"Invalid value for system variable ENDCAPS");
    // After the refused write, the variable still reads as 0.
    EXPECT_EQ(db->getSysVar(L"ENDCAPS")->getInt8(), 0);

    // A string for an integer variable and a string for ACADVER both give 0. The NOSUCHVAR call
    // then replaces the error text.
    EXPECT_EQ(QVLDD::SetSystemVariable(db, L"INSUNITS", CString(L"four")), 0);
    EXPECT_EQ(QVLDD::SetSystemVariable(db, L"ACADVER", CString(L"AC1032")), 0);
    EXPECT_EQ(QVLDD::SetSystemVariable(db, L"NOSUCHVAR", 1.0), 0);
    EXPECT_EQ(QVLDD::GetError(), L"Unknown system variable NOSUCHVAR");

    // The error text stays through a later success.
    EXPECT_EQ(QVLDD::SetSystemVariable(db, L"INSUNITS", 4), 1);
    EXPECT_EQ(QVLDD::GetError(), L"Unknown system variable NOSUCHVAR");
}
