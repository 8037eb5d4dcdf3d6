// The bytes each drawing of the DXF suites is saved as, pinned: the drawings other programs write
// (ezdxf's R12 to 2018 drawings with much the drawing does not model, the edge cases the host
// meets), the suites' own small files, our own drawing of every kind, and damaged copies of some,
// each saved as opened, after an import into it, and after changes to what it holds. A change of
// the reader or the writer that moves one byte of one of them fails here, naming the drawing.
//
// tests/dxf/pinned/drawings holds the files as their programs wrote them; saved-bytes.txt beside
// it holds, for each drawing and way of saving, the size and a digest of the bytes. A change meant
// to change saved files rewrites that table with TARVEX_PIN_SAVED_BYTES=1 (review its diff);
// TARVEX_SAVED_BYTES_OUT=FOLDER keeps every saved file there, to compare the files of two builds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <sstream>

#include "EveryKindDrawing.h"
#include "testsupport/Files.h"
#include "dxf/DxfFile.h"

namespace
{
namespace fs = std::filesystem;
using namespace dxftest;

const fs::path kPinned = fs::path(TARVEX_SOURCE_DIR) / "tests/dxf/pinned";

// What an import adds: a layer with a name beyond ASCII, and on it a line, an arc facing down, a
// spline, a 3D polyline and a polyface mesh (both closed by a SEQEND, which takes a handle of its
// own), a 3D face.
void addImport(OdDbDatabase& database)
{
    OdDbObjectId layerId;
    {
        OdDbSymbolTablePtr layers = database.getLayerTableId().safeOpenObject(OdDb::kForWrite);
        OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
        layer->setName(L"Import \u00D8 \u00FC");
        layerId = layers->add(layer);
    }
    const OdDbObjectId space = database.getModelSpaceId();
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(OdGePoint3d(1.0, 2.0, 3.0));
    line->setEndPoint(OdGePoint3d(4.0, 5.0, 6.0 / 7.0));
    line->setLayer(layerId);
    Append(space, line);
    OdDbArcPtr arc = OdDbArc::createObject();
    arc->setNormal(kDownward);
    arc->setCenter(OdGePoint3d(-2.0, 5.0, 11.0));
    arc->setRadius(3.0);
    arc->setStartAngle(0.5);
    arc->setEndAngle(2.0);
    arc->setLayer(layerId);
    Append(space, arc);
    {
        OdGePoint3dArray points;
        OdGeDoubleArray knots, weights;
        for (double x : {0.0, 1.0, 2.5, 4.0})
            points.append(OdGePoint3d(x, x * x / 7.0, 0.1 * x));
        for (double k : {0.0, 0.0, 0.0, 0.0, 1.0, 1.0, 1.0, 1.0})
            knots.append(k);
        OdDbSplinePtr spline = OdDbSpline::createObject();
        spline->setNurbsData(3, false, false, false, points, knots, weights, 1e-10, 1e-10);
        Append(space, spline);
    }
    OdDb3dPolylinePtr polyline = OdDb3dPolyline::createObject();
    for (const OdGePoint3d& p : {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 2), OdGePoint3d(1, 1, 3)})
    {
        OdDb3dPolylineVertexPtr vertex = OdDb3dPolylineVertex::createObject();
        vertex->setPosition(p);
        polyline->appendVertex(vertex);
    }
    Append(space, polyline);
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
    mesh->setLayer(layerId);
    Append(space, mesh);
    OdDbFacePtr triangle = OdDbFace::createObject();
    triangle->setVertexAt(0, OdGePoint3d(0, 0, 1));
    triangle->setVertexAt(1, OdGePoint3d(2, 0, 1));
    triangle->setVertexAt(2, OdGePoint3d(0, 2, 1));
    triangle->setVertexAt(3, OdGePoint3d(0, 2, 1));
    Append(space, triangle);
}

void openForWrite(const OdDbObjectId& id)
{
    if (!id.isNull() && !id.isErased())
        id.safeOpenObject(OdDb::kForWrite);
}

// The entities of model space opened for write, as a command that touches them does.
void changeModelSpace(OdDbDatabase& database)
{
    OdDbBlockTableRecordPtr space = database.getModelSpaceId().safeOpenObject();
    for (const OdDbObjectId& id : space->entityIds())
        openForWrite(id);
}

// Every entity of every block, and every record of the tables the drawing models, opened for
// write.
void changeEverything(OdDbDatabase& database)
{
    for (const OdDbObjectId& tableId : {database.getLayerTableId(), database.getLinetypeTableId(),
                                        database.getTextStyleTableId(), database.getBlockTableId()})
    {
        OdDbSymbolTablePtr table = tableId.safeOpenObject();
        const std::vector<OdDbObjectId> records = table->recordIds();
        for (const OdDbObjectId& id : records)
            openForWrite(id);
    }
    OdDbSymbolTablePtr blocks = database.getBlockTableId().safeOpenObject();
    for (const OdDbObjectId& blockId : blocks->recordIds())
    {
        if (blockId.isErased())
            continue;
        OdDbBlockTableRecordPtr block = blockId.safeOpenObject();
        for (const OdDbObjectId& id : block->entityIds())
            openForWrite(id);
    }
}

struct Way
{
    const char* name;
    std::function<void(OdDbDatabase&)> apply;
};

const std::vector<Way>& waysOfSaving()
{
    static const std::vector<Way> ways = {
        {"as-opened", [](OdDbDatabase&) {}},
        {"imported", addImport},
        {"changed", [](OdDbDatabase& d) { changeModelSpace(d), addImport(d); }},
        {"all-changed", [](OdDbDatabase& d) { changeEverything(d), addImport(d); }},
    };
    return ways;
}

std::string digestOf(const std::string& bytes)
{
    // 64-bit FNV-1a: the table stays the same on every machine.
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : bytes)
        hash = (hash ^ c) * 1099511628211ull;
    char text[40];
    std::snprintf(text, sizeof text, "%zu %016llx", bytes.size(), static_cast<unsigned long long>(hash));
    return text;
}

std::string saved(const OdDbDatabase& database)
{
    dxf::TagCollector sink;
    dxf::WriteDxf(database, sink);
    return sink.fileText();
}

class SavedFiles
{
public:
    void add(const std::string& key, const std::string& bytes)
    {
        m_digests[key] = digestOf(bytes);
        if (const char* folder = std::getenv("TARVEX_SAVED_BYTES_OUT"); folder && *folder)
        {
            fs::create_directories(folder);
            testsupport::WriteFile(fs::path(folder) / (key + ".dxf"), bytes);
        }
    }

    // The drawing opened from `text`, saved each way (a fresh opening for each).
    void addOpened(const std::string& name, const std::string& text, const std::vector<Way>& ways)
    {
        for (const Way& way : ways)
        {
            const dxf::OpenResult opened = dxf::ReadDxf(text);
            // A drawing the reader refuses has no saved bytes.
            if (!opened)
                return;
            way.apply(*opened.database);
            add(name + " " + way.name, saved(*opened.database));
        }
    }

    const std::map<std::string, std::string>& digests() const { return m_digests; }

private:
    std::map<std::string, std::string> m_digests;
};

// Copies of `text` with three of its pairs dropped, swapped or given another value: damaged, but
// mostly still drawings that open.
std::vector<std::string> damagedCopies(const std::string& text, unsigned seed, int count)
{
    std::vector<std::string> pairs;
    std::size_t start = 0;
    while (start < text.size())
    {
        const std::size_t codeEnd = text.find('\n', start);
        const std::size_t valueEnd = codeEnd == std::string::npos ? codeEnd : text.find('\n', codeEnd + 1);
        const std::size_t end = valueEnd == std::string::npos ? text.size() : valueEnd + 1;
        pairs.push_back(text.substr(start, end - start));
        start = end;
    }
    const char* values[] = {"0", "-1",     "70000",  "1e308", "-0.0",
                            "",  "SEQEND", "VERTEX", "FFFF",  "AcDbEntity"};
    std::mt19937 random(seed);
    std::vector<std::string> copies;
    for (int round = 0; round < count; ++round)
    {
        std::vector<std::string> damaged = pairs;
        for (int change = 0; change < 3; ++change)
        {
            const std::size_t at = random() % damaged.size();
            switch (random() % 3)
            {
            case 0:
                damaged.erase(damaged.begin() + static_cast<long>(at));
                break;
            case 1:
                std::swap(damaged[at], damaged[random() % damaged.size()]);
                break;
            default:
                damaged[at] = damaged[at].substr(0, damaged[at].find('\n') + 1) +
                              values[random() % std::size(values)] + "\n";
                break;
            }
        }
        std::string copy;
        for (const std::string& pair : damaged)
            copy += pair;
        copies.push_back(std::move(copy));
    }
    return copies;
}

std::map<std::string, std::string> readTable(const fs::path& path)
{
    std::map<std::string, std::string> table;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
    {
        // "drawing way: digest"
        const std::size_t colon = line.find(": ");
        if (!line.empty() && line.front() != '#' && colon != std::string::npos)
            table[line.substr(0, colon)] = line.substr(colon + 2);
    }
    return table;
}

void writeTable(const fs::path& path, const std::map<std::string, std::string>& table)
{
    std::ostringstream out;
    out << "# The bytes each drawing is saved as: size and 64-bit FNV-1a digest (SavedBytesTest.cpp).\n";
    for (const auto& [key, digest] : table)
        out << key << ": " << digest << "\n";
    testsupport::WriteFile(path, out.str());
}

TEST(SavedBytes, EveryDrawingOfTheSuitesIsSavedAsItWasPinned)
{
    SavedFiles files;
    const std::vector<Way> asOpenedAndAllChanged = {waysOfSaving()[0], waysOfSaving()[3]};

    const OdDbDatabasePtr everyKind = MakeEveryKindDrawing();
    const std::string ours = saved(*everyKind);
    files.add("every-kind new", ours);
    files.add("empty new", saved(*OdDbDatabase::createObject()));
    files.addOpened("every-kind", ours, waysOfSaving());

    std::vector<fs::path> drawings;
    for (const fs::directory_entry& entry : fs::directory_iterator(kPinned / "drawings"))
        if (entry.path().extension() == ".dxf")
            drawings.push_back(entry.path());
    std::sort(drawings.begin(), drawings.end());
    ASSERT_GE(drawings.size(), 30u) << "drawings missing from " << kPinned;
    std::map<std::string, std::string> texts;
    for (const fs::path& path : drawings)
    {
        const std::string name = path.stem().string();
        texts[name] = testsupport::ReadFile(path);
        files.addOpened(name, texts[name], waysOfSaving());
    }

    // Damaged copies reach what no whole drawing does: records without their neighbours, values
    // out of range, a version lost (a file read as one older than R2000).
    const std::pair<std::string, std::string> damagedOnes[] = {
        {"every-kind", ours},
        {"rich-R12", texts["rich-R12"]},
        {"rich-R2018", texts["rich-R2018"]},
        {"edge-r12-to-raise", texts["edge-r12-to-raise"]}};
    unsigned seed = 11;
    for (const auto& [name, text] : damagedOnes)
    {
        const std::vector<std::string> copies = damagedCopies(text, seed++, 100);
        for (std::size_t i = 0; i < copies.size(); ++i)
        {
            char number[24];
            std::snprintf(number, sizeof number, "%02zu", i);
            files.addOpened("damaged " + name + " " + number, copies[i], asOpenedAndAllChanged);
        }
    }

    const fs::path tablePath = kPinned / "saved-bytes.txt";
    if (const char* pin = std::getenv("TARVEX_PIN_SAVED_BYTES"); pin && std::string(pin) == "1")
    {
        writeTable(tablePath, files.digests());
        GTEST_SKIP() << "pinned " << files.digests().size() << " saved files in " << tablePath;
    }
    const std::map<std::string, std::string> pinned = readTable(tablePath);
    std::ostringstream differences;
    std::size_t count = 0;
    for (const auto& [key, digest] : files.digests())
    {
        auto found = pinned.find(key);
        if (found == pinned.end() || found->second != digest)
            if (count++ < 20)
                differences << "  " << key << ": " << digest << ", pinned "
                            << (found == pinned.end() ? std::string("none") : found->second) << "\n";
    }
    for (const auto& [key, digest] : pinned)
        if (files.digests().count(key) == 0 && count++ < 20)
            differences << "  " << key << ": not saved, pinned " << digest << "\n";
    EXPECT_EQ(count, 0u) << "saved files that differ from " << tablePath << ":\n" << differences.str();
}
} // namespace
