// Drawings of other programs, which hold much that our drawing does not model, come back whole
// from an open and a save: in their version, with their handles, and with the new entities above
// the handles they had. ezdxf writes them at test time and judges the result (check_kept.py).
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "EveryKindDrawing.h"
#include "Ezdxf.h"
#include "drawing/DbLayerTable.h"
#include "drawing/DbBlockTable.h"
#include "drawing/DbLine.h"
#include "drawing/DbPolyFaceMesh.h"
#include "dxf/DxfFile.h"
#include "testsupport/TempFolder.h"

namespace
{
using namespace dxftest;

std::string readText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// What an import adds: a layer with a name beyond ASCII, a line on it and a polyface mesh.
void addNewEntities(OdDbDatabase& database)
{
    OdDbObjectId layerId;
    {
        OdDbSymbolTablePtr layers = database.getLayerTableId().safeOpenObject(OdDb::kForWrite);
        OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
        layer->setName(L"Import \u00D8 \u00FC");
        layerId = layers->add(layer);
    }
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(OdGePoint3d(1.0, 2.0, 3.0));
    line->setEndPoint(OdGePoint3d(4.0, 5.0, 6.0));
    line->setLayer(layerId);
    Append(database.getModelSpaceId(), line);
    OdDbPolyFaceMeshPtr mesh = OdDbPolyFaceMesh::createObject();
    for (const OdGePoint3d& corner : {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(0, 1, 0)})
    {
        OdDbPolyFaceMeshVertexPtr vertex = OdDbPolyFaceMeshVertex::createObject();
        vertex->setPosition(corner);
        mesh->appendVertex(vertex);
    }
    OdDbFaceRecordPtr face = OdDbFaceRecord::createObject();
    for (OdUInt16 i = 0; i < 3; ++i)
        face->setVertexAt(i, static_cast<OdInt16>(i + 1));
    mesh->appendFaceRecord(face);
    Append(database.getModelSpaceId(), mesh);
}

// Entities of the file the drawing models, changed after opening: they keep what the drawing
// does not model (extended data, extension dictionaries, reactors).
void changeEveryModelledEntity(OdDbDatabase& database)
{
    OdDbBlockTableRecordPtr modelSpace = database.getModelSpaceId().safeOpenObject();
    for (const OdDbObjectId& id : modelSpace->entityIds())
    {
        OdDbEntityPtr entity = id.safeOpenObject(OdDb::kForWrite);
        entity->setColorIndex(entity->colorIndex());
    }
}

struct Case
{
    const char* version;
    const char* savedVersion;
    bool changeEntities;
};

class KeptDrawing : public testing::TestWithParam<Case>
{
};

TEST_P(KeptDrawing, OpenedAndSavedItLosesNothingAndKeepsItsVersion)
{
    const Case& c = GetParam();
    testsupport::TempFolder folder("kept drawing");
    const std::string original = folder.file(std::string("drawing ") + c.version + ".dxf").string();
    const std::string saved = folder.file("saved.dxf").string();
    const ScriptRun written = RunEzdxfScript("write_rich_drawing.py", {original, c.version});
    ASSERT_EQ(written.exitCode, 0) << written.output;

    const dxf::OpenResult opened = dxf::OpenDxf(OdString(original.c_str()));
    ASSERT_TRUE(opened) << opened.message.c_str();
    EXPECT_FALSE(opened.report.losesSomething());
    EXPECT_FALSE(dxf::SavingLosesSomething(*opened.database));
    EXPECT_FALSE(opened.report.kept.empty());
    if (c.changeEntities)
        changeEveryModelledEntity(*opened.database);
    addNewEntities(*opened.database);
    const dxf::SaveResult result = dxf::SaveDxf(*opened.database, OdString(saved.c_str()));
    ASSERT_TRUE(result) << result.message.c_str();
    EXPECT_EQ(result.report.totalLeftOut(), 0u);

    const ScriptRun check = RunEzdxfScript("check_kept.py", {original, saved});
    EXPECT_EQ(check.exitCode, 0) << check.output;
    const std::string text = readText(saved);
    EXPECT_NE(text.find(std::string("$ACADVER\n  1\n") + c.savedVersion + "\n"), std::string::npos);
    // From R2007 on text is UTF-8, before in the file's code page.
    const bool utf8 = std::string(c.savedVersion) >= "AC1021";
    EXPECT_EQ(text.find("Import \xC3\x98 \xC3\xBC") != std::string::npos, utf8);
    EXPECT_EQ(text.find("Import \xD8 \xFC") != std::string::npos, !utf8);
}

INSTANTIATE_TEST_SUITE_P(Versions, KeptDrawing,
                         testing::Values(Case{"R12", "AC1015", false}, Case{"R2000", "AC1015", false},
                                         Case{"R2004", "AC1018", false}, Case{"R2010", "AC1024", false},
                                         Case{"R2018", "AC1032", false}, Case{"R12", "AC1015", true},
                                         Case{"R2000", "AC1015", true}, Case{"R2018", "AC1032", true}),
                         [](const testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.version) +
                                    (info.param.changeEntities ? "Changed" : "");
                         });

// A drawing the host wrote comes back byte for byte when it is opened and saved again.
TEST(KeptDrawingRoundTrip, OurOwnDrawingComesBackByteForByte)
{
    OdDbDatabasePtr database = MakeEveryKindDrawing();
    dxf::TagCollector first;
    dxf::WriteDxf(*database, first);
    const dxf::OpenResult opened = dxf::ReadDxf(first.fileText());
    ASSERT_TRUE(opened) << opened.message.c_str();
    dxf::TagCollector second;
    dxf::WriteDxf(*opened.database, second);
    const auto& before = first.tags();
    const auto& after = second.tags();
    std::size_t same = 0;
    while (same < before.size() && same < after.size() && before[same].code == after[same].code &&
           before[same].value == after[same].value)
        ++same;
    EXPECT_EQ(same, before.size()) << "pair " << same << " differs";
    EXPECT_EQ(after.size(), before.size());
    if (same < before.size() && same < after.size())
        ADD_FAILURE() << before[same].code << " " << before[same].value << " became " << after[same].code
                      << " " << after[same].value << " after "
                      << (same > 0 ? before[same - 1].value : std::string());
}

// A file in another code page keeps its text in it; what the drawing adds is ASCII with escapes,
// which every code page reads the same.
TEST(KeptDrawingText, AnotherCodePageStaysAndNewTextIsEscaped)
{
    const std::string file =
        "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n9\n$DWGCODEPAGE\n3\nANSI_1251\n"
        "9\n$HANDSEED\n5\n40\n0\nENDSEC\n0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n5\n2\n70\n1\n"
        "0\nLAYER\n5\n10\n100\nAcDbSymbolTableRecord\n100\nAcDbLayerTableRecord\n2\n\xD1\xEB\xEE\xE9\n"
        "70\n0\n62\n7\n6\nContinuous\n0\nENDTAB\n0\nENDSEC\n0\nEOF\n";
    const dxf::OpenResult opened = dxf::ReadDxf(file);
    ASSERT_TRUE(opened) << opened.message.c_str();
    {
        OdDbSymbolTablePtr layers = opened.database->getLayerTableId().safeOpenObject(OdDb::kForWrite);
        EXPECT_TRUE(layers->has(L"\u0421\u043B\u043E\u0439"));
        OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
        layer->setName(L"\u0416");
        layers->add(layer);
    }
    dxf::TagCollector saved;
    dxf::WriteDxf(*opened.database, saved);
    const std::string text = saved.fileText();
    EXPECT_NE(text.find("$DWGCODEPAGE\n  3\nANSI_1251\n"), std::string::npos);
    EXPECT_NE(text.find("  2\n\xD1\xEB\xEE\xE9\n"), std::string::npos);
    EXPECT_NE(text.find("  2\n\\U+0416\n"), std::string::npos);
    // Read again, both names come back.
    const dxf::OpenResult again = dxf::ReadDxf(text);
    ASSERT_TRUE(again) << again.message.c_str();
    OdDbSymbolTablePtr layers = again.database->getLayerTableId().safeOpenObject();
    EXPECT_TRUE(layers->has(L"\u0416"));
    EXPECT_TRUE(layers->has(L"\u0421\u043B\u043E\u0439"));
}

// The LINE record a drawing opened from a file of one LINE (its entities section) is saved with
// after `change`.
std::string SavedLineAfter(const std::string& entities, const std::function<void(OdDbLine&)>& change)
{
    const std::string file = "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n9\n$HANDSEED\n5\n40\n0\nENDSEC\n"
                             "0\nSECTION\n2\nENTITIES\n" +
                             entities + "0\nENDSEC\n0\nEOF\n";
    const dxf::OpenResult opened = dxf::ReadDxf(file);
    EXPECT_TRUE(opened) << opened.message.c_str();
    if (!opened)
        return std::string();
    {
        OdDbBlockTableRecordPtr modelSpace = opened.database->getModelSpaceId().safeOpenObject();
        EXPECT_EQ(modelSpace->entityIds().size(), 1u);
        OdDbLinePtr line = modelSpace->entityIds().front().safeOpenObject(OdDb::kForWrite);
        change(*line);
    }
    dxf::TagCollector saved;
    dxf::WriteDxf(*opened.database, saved);
    const std::string text = saved.fileText();
    const std::size_t at = text.find("  0\nLINE\n");
    return at == std::string::npos ? std::string() : text.substr(at, text.find("  0\n", at + 1) - at);
}

// An entity changed after opening is written from the drawing: values it no longer has (a colour
// now ByLayer, a thickness now 0) do not come back from the file, while what the drawing does
// not model (line type scale, extended data) stays.
TEST(KeptDrawingChanged, ChangedEntityDoesNotGetItsOldValuesBack)
{
    const std::string record =
        SavedLineAfter("0\nLINE\n5\n30\n330\n1F\n100\nAcDbEntity\n8\n0\n62\n1\n48\n2.5\n"
                       "100\nAcDbLine\n39\n3.0\n10\n0.0\n20\n0.0\n30\n0.0\n11\n1.0\n21\n1.0\n31\n0.0\n"
                       "1001\nMYAPP\n1000\nkept\n",
                       [](OdDbLine& line)
                       {
                           line.setColorIndex(256);
                           line.setThickness(0.0);
                       });
    ASSERT_NE(record, "");
    EXPECT_EQ(record.find(" 62\n"), std::string::npos) << record;
    EXPECT_EQ(record.find(" 39\n"), std::string::npos) << record;
    EXPECT_NE(record.find(" 48\n2.5\n"), std::string::npos) << record;
    EXPECT_NE(record.find("  5\n30\n"), std::string::npos) << record;
    EXPECT_NE(record.find("1001\nMYAPP\n1000\nkept\n"), std::string::npos) << record;
}

// A subclass the drawing does not write comes back with only what the drawing does not model: a
// value the drawing took from it (the thickness, now 0) does not return with it.
TEST(KeptDrawingChanged, ASubclassTheDrawingDoesNotWriteKeepsOnlyWhatTheDrawingDoesNotModel)
{
    const std::string record = SavedLineAfter(
        "0\nLINE\n5\n30\n330\n1F\n100\nAcDbEntity\n8\n0\n100\nAcDbLine\n"
        "10\n0.0\n20\n0.0\n30\n0.0\n11\n1.0\n21\n1.0\n31\n0.0\n100\nAcDbLineNote\n39\n3.0\n1\nnote\n",
        [](OdDbLine& line)
        {
            EXPECT_EQ(line.thickness(), 3.0);
            line.setThickness(0.0);
        });
    ASSERT_NE(record, "");
    EXPECT_EQ(record.find(" 39\n"), std::string::npos) << record;
    EXPECT_NE(record.find("100\nAcDbLineNote\n  1\nnote\n"), std::string::npos) << record;
}

// The same for a table record: a layer made plottable again loses the file's "not plotted" (290).
TEST(KeptDrawingChanged, ChangedLayerDoesNotGetItsOldValuesBack)
{
    const std::string file =
        "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n0\nENDSEC\n0\nSECTION\n2\nTABLES\n"
        "0\nTABLE\n2\nLAYER\n5\n2\n70\n1\n0\nLAYER\n5\n10\n330\n2\n100\nAcDbSymbolTableRecord\n"
        "100\nAcDbLayerTableRecord\n2\nNotes\n70\n0\n62\n7\n6\nContinuous\n290\n0\n370\n-3\n"
        "390\nF\n1001\nMYAPP\n1000\nkept\n0\nENDTAB\n0\nENDSEC\n0\nEOF\n";
    const dxf::OpenResult opened = dxf::ReadDxf(file);
    ASSERT_TRUE(opened) << opened.message.c_str();
    {
        OdDbSymbolTablePtr layers = opened.database->getLayerTableId().safeOpenObject();
        OdDbLayerTableRecordPtr layer = layers->getAt(L"Notes").safeOpenObject(OdDb::kForWrite);
        layer->setIsPlottable(true);
    }
    dxf::TagCollector saved;
    dxf::WriteDxf(*opened.database, saved);
    const std::string text = saved.fileText();
    const std::size_t at = text.find("  2\nNotes\n");
    ASSERT_NE(at, std::string::npos);
    const std::string record = text.substr(at, text.find("  0\n", at) - at);
    EXPECT_EQ(record.find("290\n"), std::string::npos) << record;
    EXPECT_NE(record.find("390\nF\n"), std::string::npos) << record;
    EXPECT_NE(record.find("1001\nMYAPP\n"), std::string::npos) << record;
}

// A record of another table between two records of a table the drawing does not model is taken
// into its own table (the file's, or one made for it) and written there once, not also among the
// records around it, which all stay; the table it stood in counts its own records.
TEST(KeptDrawingStrays, ARecordOfAnotherTableAmongATablesRecordsIsWrittenOnceInItsOwn)
{
    const std::string appIds =
        "0\nTABLE\n2\nAPPID\n5\n9\n330\n0\n100\nAcDbSymbolTable\n70\n3\n"
        "0\nAPPID\n5\n12\n330\n9\n100\nAcDbSymbolTableRecord\n100\nAcDbRegAppTableRecord\n2\nACAD\n70\n0\n"
        "0\nVIEW\n5\n13\n330\n6\n100\nAcDbSymbolTableRecord\n100\nAcDbViewTableRecord\n2\nSTRAY VIEW\n70\n0\n"
        "0\nAPPID\n5\n14\n330\n9\n100\nAcDbSymbolTableRecord\n100\nAcDbRegAppTableRecord\n2\nMYAPP\n70\n0\n"
        "0\nENDTAB\n";
    const std::string views = "0\nTABLE\n2\nVIEW\n5\n6\n330\n0\n100\nAcDbSymbolTable\n70\n0\n0\nENDTAB\n";
    for (const std::string& tables : {appIds, views + appIds})
    {
        const std::string file =
            "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n9\n$HANDSEED\n5\n40\n0\nENDSEC\n"
            "0\nSECTION\n2\nTABLES\n" +
            tables + "0\nENDSEC\n0\nEOF\n";
        const dxf::OpenResult opened = dxf::ReadDxf(file);
        ASSERT_TRUE(opened) << opened.message.c_str();
        dxf::TagCollector saved;
        dxf::WriteDxf(*opened.database, saved);
        const std::string text = saved.fileText();
        const std::size_t stray = text.find("STRAY VIEW");
        ASSERT_NE(stray, std::string::npos) << text;
        EXPECT_EQ(text.find("STRAY VIEW", stray + 1), std::string::npos) << text;
        const std::size_t appIdTable = text.find("  0\nTABLE\n  2\nAPPID\n");
        ASSERT_NE(appIdTable, std::string::npos);
        const std::size_t appIdEnd = text.find("  0\nENDTAB\n", appIdTable);
        EXPECT_LT(text.find(" 70\n2\n", appIdTable), appIdEnd) << text;
        EXPECT_LT(text.find("MYAPP", appIdTable), appIdEnd) << text;
        // In a VIEW table, under the owner it named.
        const std::size_t viewTable = text.find("  0\nTABLE\n  2\nVIEW\n  5\n6\n");
        ASSERT_NE(viewTable, std::string::npos) << text;
        EXPECT_LT(viewTable, stray);
        EXPECT_LT(stray, text.find("  0\nENDTAB\n", viewTable));
    }
}

// What cannot be kept is counted, and the drawing says that saving it loses something.
TEST(KeptDrawingLosses, AnEntityThatAnOldFileHasAndR2000LacksIsLostAndTold)
{
    const std::string file = "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1009\n0\nENDSEC\n"
                             "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0.0\n20\n0.0\n11\n1.0\n21\n1.0\n"
                             "0\nMYSHAPE\n8\n0\n10\n0.0\n20\n0.0\n0\nENDSEC\n0\nEOF\n";
    const dxf::OpenResult opened = dxf::ReadDxf(file);
    ASSERT_TRUE(opened) << opened.message.c_str();
    const std::map<std::string, std::size_t> skipped = {{"unknown entity MYSHAPE", 1}};
    EXPECT_EQ(opened.report.skipped, skipped);
    EXPECT_TRUE(opened.report.losesSomething());
    EXPECT_TRUE(dxf::SavingLosesSomething(*opened.database));
    EXPECT_FALSE(dxf::SavingLosesSomething(*OdDbDatabase::createObject()));
}
} // namespace
