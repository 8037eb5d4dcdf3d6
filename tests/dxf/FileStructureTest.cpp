// The rules other programs hold a DXF R2000 file to: version, handles and $HANDSEED, the
// minimum tables and objects, owners that exist, polyface vertices before face records, spline
// knot and weight counts, millimetres.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>

#include "EveryKindDrawing.h"
#include "dxf/DxfFile.h"

namespace
{
using Tags = std::vector<dxf::TagCollector::Tag>;

// Writes the every-kind drawing into a TagCollector instead of a file and returns its group code
// and value pairs in file order; each test builds its own list, so the tests share no state.
Tags everyKindTags()
{
    dxf::TagCollector sink;
    dxf::WriteDxf(*dxftest::MakeEveryKindDrawing(), sink);
    return sink.tags();
}

// Reads the text as base 16. strtoull stops at the first character that is not a hex digit, and
// gives 0 when there is none, so a missing $HANDSEED makes the seed 0.
unsigned long long hex(const std::string& text)
{
    return std::strtoull(text.c_str(), nullptr, 16);
}

// The value after "9 $name" in the header.
std::string headerValue(const Tags& tags, const std::string& name)
{
    // The i + 1 bound keeps the value read in range, and only the first match counts.
    for (std::size_t i = 0; i + 1 < tags.size(); ++i)
        if (tags[i].code == 9 && tags[i].value == name)
            return tags[i + 1].value;
    // An absent variable gives an empty string, which the EXPECT_EQ checks then report as a
    // mismatch.
    return "";
}

// Names (group 2) of the records of a table, in order.
std::vector<std::string> recordsOf(const Tags& tags, const std::string& table)
{
    // Each TABLE sets `inside` by the table name in the pair after it. Each 0 tag inside sets
    // `type`. A group 2 counts only while `type` equals the table name, so the table's own name
    // pair is not counted, and neither is a record of another kind.
    std::vector<std::string> names;
    bool inside = false;
    std::string type;
    for (std::size_t i = 0; i < tags.size(); ++i)
    {
        if (tags[i].code == 0 && tags[i].value == "TABLE" && i + 1 < tags.size())
            inside = tags[i + 1].value == table;
        else if (tags[i].code == 0 && tags[i].value == "ENDTAB")
            inside = false;
        else if (inside && tags[i].code == 0)
            type = tags[i].value;
        else if (inside && tags[i].code == 2 && type == table)
            names.push_back(tags[i].value);
    }
    return names;
}

TEST(DxfFileStructure, VersionUnitsAndHandlesFollowTheRules)
{
    const Tags tags = everyKindTags();
    EXPECT_EQ(headerValue(tags, "$ACADVER"), "AC1015");
    EXPECT_EQ(headerValue(tags, "$INSUNITS"), "4");
    EXPECT_EQ(headerValue(tags, "$DWGCODEPAGE"), "ANSI_1252");
    // Every handle in the file must be below this seed.
    const unsigned long long seed = hex(headerValue(tags, "$HANDSEED"));

    std::set<unsigned long long> handles;
    // The loop starts at 1 so that tags[i - 1] exists. Group 105 is the handle code DIMSTYLE
    // records use in place of 5.
    for (std::size_t i = 1; i < tags.size(); ++i)
    {
        // $HANDSEED itself is written at group code 5.
        if ((tags[i].code != 5 && tags[i].code != 105) || tags[i - 1].value == "$HANDSEED")
            continue;
        const unsigned long long handle = hex(tags[i].value);
        // insert().second is false when the handle is already in the set, which is how a repeated
        // handle is caught.
        EXPECT_TRUE(handles.insert(handle).second) << "handle " << tags[i].value << " twice";
        EXPECT_GT(handle, 0u);
        // If $HANDSEED is missing, the seed is 0 and every handle fails here.
        EXPECT_LT(handle, seed) << "handle " << tags[i].value;
    }
    // Every owner and every pointer names an object of the file.
    for (const auto& tag : tags)
    {
        // Groups 330, 340 and 350 hold handles of other objects. "0" means no owner, as the root
        // dictionary has.
        if (tag.code == 330 || tag.code == 340 || tag.code == 350)
        {
            EXPECT_TRUE(tag.value == "0" || handles.count(hex(tag.value))) << tag.code << " " << tag.value;
        }
    }
    // Every record has its handle right after its type.
    const std::set<std::string> structure = {"SECTION", "ENDSEC", "EOF", "ENDTAB", "TABLE", "DIMSTYLE"};
    // DIMSTYLE is left out because its record handle is at 105. TABLE is left out because its name
    // (2) comes before its handle.
    for (std::size_t i = 0; i + 1 < tags.size(); ++i)
    {
        if (tags[i].code == 0 && !structure.count(tags[i].value))
        {
            EXPECT_EQ(tags[i + 1].code, 5) << tags[i].value;
        }
    }
}

TEST(DxfFileStructure, TheMinimumTablesAndObjectsArePresent)
{
    const Tags tags = everyKindTags();
    std::vector<std::string> tables;
    // Table names in file order; the vector comparison fails on a missing, extra or reordered
    // table.
    for (std::size_t i = 0; i + 1 < tags.size(); ++i)
        if (tags[i].code == 0 && tags[i].value == "TABLE")
            tables.push_back(tags[i + 1].value);
    EXPECT_EQ(tables, (std::vector<std::string>{"VPORT", "LTYPE", "LAYER", "STYLE", "VIEW", "UCS", "APPID",
                                                "DIMSTYLE", "BLOCK_RECORD"}));
    EXPECT_EQ(recordsOf(tags, "VPORT"), std::vector<std::string>{"*ACTIVE"});
    const std::vector<std::string> linetypes = recordsOf(tags, "LTYPE");
    // Only the first three linetypes are fixed; more may follow.
    EXPECT_EQ(std::vector<std::string>(linetypes.begin(), linetypes.begin() + 3),
              (std::vector<std::string>{"ByBlock", "ByLayer", "Continuous"}));
    // Layer 0 and the Standard text style must come first; other records may follow them.
    EXPECT_EQ(recordsOf(tags, "LAYER").front(), "0");
    EXPECT_EQ(recordsOf(tags, "STYLE").front(), "Standard");
    EXPECT_EQ(recordsOf(tags, "DIMSTYLE"), std::vector<std::string>{"Standard"});
    EXPECT_EQ(recordsOf(tags, "APPID"), std::vector<std::string>{"ACAD"});
    const std::vector<std::string> blocks = recordsOf(tags, "BLOCK_RECORD");
    EXPECT_EQ(std::vector<std::string>(blocks.begin(), blocks.begin() + 2),
              (std::vector<std::string>{"*Model_Space", "*Paper_Space"}));

    // The root dictionary opens the objects and names the group dictionary.
    std::size_t objects = 0;
    // Finds the "2 OBJECTS" pair. If it is absent, the loop stops at the last index, so the ASSERT
    // below fails. For example, with 100 tags: 99 + 3 < 100 is false.
    while (objects + 1 < tags.size() && !(tags[objects].code == 2 && tags[objects].value == "OBJECTS"))
        ++objects;
    ASSERT_LT(objects + 3, tags.size());
    // After OBJECTS come the dictionary's type, its handle, and then its owner pair at objects +
    // 3.
    EXPECT_EQ(tags[objects + 1].value, "DICTIONARY");
    EXPECT_EQ(tags[objects + 3].value, "0") << "the root dictionary has no owner";
    bool group = false;
    // Looks from OBJECTS to the end for the entry name ACAD_GROUP at group 3, stopping at the
    // first one.
    for (std::size_t i = objects; i < tags.size() && !group; ++i)
        group = tags[i].code == 3 && tags[i].value == "ACAD_GROUP";
    EXPECT_TRUE(group);
}

TEST(DxfFileStructure, PolyfaceVerticesComeBeforeFaceRecordsAndSplinesCountTheirKnots)
{
    const Tags tags = everyKindTags();
    int polyfaces = 0, splines = 0;
    for (std::size_t i = 0; i < tags.size(); ++i)
    {
        // A polyface mesh is found by its subclass marker. The scan runs to the SEQEND that closes
        // its vertex sequence.
        if (tags[i].code == 100 && tags[i].value == "AcDbPolyFaceMesh")
        {
            ++polyfaces;
            bool faceSeen = false;
            int vertices = 0, faces = 0;
            for (std::size_t k = i; k < tags.size() && !(tags[k].code == 0 && tags[k].value == "SEQEND"); ++k)
            {
                if (tags[k].code == 100 && tags[k].value == "AcDbFaceRecord")
                {
                    faceSeen = true;
                    ++faces;
                }
                // Once a face record has been seen, any later vertex fails.
                if (tags[k].code == 100 && tags[k].value == "AcDbPolyFaceMeshVertex")
                {
                    EXPECT_FALSE(faceSeen) << "a vertex after a face record";
                    ++vertices;
                }
            }
            // The every-kind drawing has one mesh with 5 vertices and 2 faces.
            EXPECT_EQ(vertices, 5);
            EXPECT_EQ(faces, 2);
        }
        if (tags[i].code == 100 && tags[i].value == "AcDbSpline")
        {
            ++splines;
            std::map<int, int> counts;
            std::map<int, std::string> first;
            // The spline's pairs run up to the next 0 tag. Every code is counted, and emplace
            // keeps only the first value of each code.
            for (std::size_t k = i + 1; k < tags.size() && tags[k].code != 0; ++k)
            {
                ++counts[tags[k].code];
                first.emplace(tags[k].code, tags[k].value);
            }
            const int degree = std::atoi(first[71].c_str());
            // Knots (40) equal control points (10) plus degree (71) plus 1. For example, 4 control
            // points of degree 3 need 8 knots.
            EXPECT_EQ(counts[40], counts[10] + degree + 1);
            // Groups 72 and 73 state the knot and control point counts, which must match the pairs
            // actually written.
            EXPECT_EQ(std::atoi(first[72].c_str()), counts[40]);
            EXPECT_EQ(std::atoi(first[73].c_str()), counts[10]);
            // Bit 4 of flag 70 marks a rational spline. For example, 70 = 12 gives 12 & 4 = 4. A
            // rational spline has one weight (41) per control point; any other spline has none.
            const bool rational = (std::atoi(first[70].c_str()) & 4) != 0;
            EXPECT_EQ(counts[41], rational ? counts[10] : 0);
        }
    }
    // The every-kind drawing holds exactly one polyface mesh and two splines.
    EXPECT_EQ(polyfaces, 1);
    EXPECT_EQ(splines, 2);
}
} // namespace
