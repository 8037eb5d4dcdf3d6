// Pairs as the writer puts them: numbers as the shortest text that reads back to the same
// double, always with a decimal point or an exponent, and records that can be taken back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>

#include "EveryKindDrawing.h"
#include "dxf/DxfFile.h"
#include "dxf/TagSink.h"

namespace
{
// Writes one real with group code 10 into a collector and returns the text of that single tag.
std::string realText(double value)
{
    dxf::TagCollector sink;
    sink.real(10, value);
    return sink.tags().at(0).value;
}

struct RealCase
{
    double value;
    const char* text;
};

TEST(TagSink, RealsAreTheShortestTextWithAPointOrAnExponent)
{
    // 1e22 comes out as "1e+22" because that is shorter than 23 digits. 123456789.123456789 comes
    // out as 17 significant digits because a double keeps no more, and 5e-324 is the smallest
    // subnormal.
    const RealCase cases[] = {{1.0, "1.0"},
                              {0.0, "0.0"},
                              {-0.0, "-0.0"},
                              {100.0, "100.0"},
                              {-2.5, "-2.5"},
                              {0.1, "0.1"},
                              {1.0 / 3.0, "0.3333333333333333"},
                              {1e22, "1e+22"},
                              {5e-324, "5e-324"},
                              {123456789.123456789, "123456789.12345679"},
                              {1.7976931348623157e308, "1.7976931348623157e+308"}};
    for (const RealCase& c : cases)
        EXPECT_EQ(realText(c.value), c.text) << c.text;
}

TEST(TagSink, EveryDoubleReadsBackToTheSameBits)
{
    // The fixed seed gives the same 200000 bit patterns on every run. Random bits reach
    // subnormals, negative zero and extreme exponents, while infinities and NaNs are skipped
    // because they are refused below.
    std::mt19937_64 random(20240101);
    for (int i = 0; i < 200000; ++i)
    {
        std::uint64_t bits = random();
        double value = 0.0;
        std::memcpy(&value, &bits, sizeof value);
        if (!std::isfinite(value))
            continue;
        const std::string text = realText(value);
        ASSERT_NE(text.find_first_of(".e"), std::string::npos) << text;
        const double back = std::strtod(text.c_str(), nullptr);
        // Comparing bytes instead of using == tells -0.0 from 0.0 and checks that every bit was
        // kept.
        ASSERT_EQ(std::memcmp(&back, &value, sizeof value), 0) << text;
    }
}

TEST(TagSink, NonFiniteRealsAreRefused)
{
    dxf::TagCollector sink;
    for (double value : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                         std::numeric_limits<double>::quiet_NaN()})
        EXPECT_THROW(sink.real(10, value), dxf::UnwritableValue);
    // A refused value adds no tag at all.
    EXPECT_TRUE(sink.tags().empty());
}

TEST(TagSink, HandlesAreUpperCaseHexadecimal)
{
    dxf::TagCollector sink;
    sink.handle(5, 0x1F);
    sink.handle(330, 0);
    sink.handle(5, 0xABCDEF0123ull);
    EXPECT_EQ(sink.tags()[0].value, "1F");
    EXPECT_EQ(sink.tags()[1].value, "0");
    EXPECT_EQ(sink.tags()[2].value, "ABCDEF0123");
}

TEST(TagSink, CollectorTakesBackARecordAndWritesFileText)
{
    dxf::TagCollector sink;
    sink.text(0, "SECTION");
    // rollback(mark) drops every tag added after the mark, here the point. That is why the file
    // text has no group 10.
    const std::size_t mark = sink.mark();
    sink.point(10, 1.0, 2.0, 3.0);
    sink.rollback(mark);
    sink.integer(70, 6);
    sink.integer(1071, -1);
    // Group codes are right-aligned to a width of three ("  0", " 70"), while a wider code such as
    // 1071 is written as is. Each code and each value ends with a newline.
    EXPECT_EQ(sink.fileText(), "  0\nSECTION\n 70\n6\n1071\n-1\n");
}

// An entity with a coordinate that no file can hold is left out whole and counted; the rest of
// the drawing is written and reads back.
TEST(DxfWriter, EntityWithANonFiniteCoordinateIsLeftOutAndCounted)
{
    OdDbDatabasePtr database = OdDbDatabase::createObject();
    OdDbLinePtr good = OdDbLine::createObject();
    good->setEndPoint(OdGePoint3d(1.0, 2.0, 3.0));
    dxftest::Append(database->getModelSpaceId(), good);
    OdDb3dPolylinePtr bad = OdDb3dPolyline::createObject();
    // Only the second vertex has a bad coordinate, a NaN z.
    for (double z : {0.0, std::nan("")})
    {
        OdDb3dPolylineVertexPtr vertex = OdDb3dPolylineVertex::createObject();
        vertex->setPosition(OdGePoint3d(1.0, 1.0, z));
        bad->appendVertex(vertex);
    }
    dxftest::Append(database->getModelSpaceId(), bad);

    dxf::TagCollector sink;
    const dxf::WriteReport report = dxf::WriteDxf(*database, sink);
    EXPECT_EQ(report.entitiesWritten, 1u);
    EXPECT_EQ(report.leftOut.at("AcDb3dPolyline: coordinate not a finite number"), 1u);
    const std::string text = sink.fileText();
    // Neither POLYLINE nor any of its VERTEX records appears, so the entity was dropped whole, not
    // cut off partway.
    EXPECT_EQ(text.find("POLYLINE"), std::string::npos);
    EXPECT_EQ(text.find("VERTEX"), std::string::npos);

    const dxf::OpenResult opened = dxf::ReadDxf(text);
    ASSERT_TRUE(opened) << opened.message.c_str();
    // The text still opens, and only the line is read back.
    EXPECT_EQ(opened.report.entitiesRead, 1u);
}
} // namespace
