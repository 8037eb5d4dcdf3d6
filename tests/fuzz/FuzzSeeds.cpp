// Writes the seed inputs of the fuzz targets: small files of each kind, made with the system's own
// writers and OpenCASCADE, plus the SAT fixtures of the test suites.
//   fuzz_seeds FOLDER   ->  FOLDER/dxf, FOLDER/sat, FOLDER/xml, FOLDER/settings, FOLDER/stl, ...
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <IGESControl_Controller.hxx>
#include <IGESControl_Writer.hxx>
#include <IGESData_GlobalSection.hxx>
#include <IGESData_IGESModel.hxx>
#include <STEPControl_Writer.hxx>
#include <StlAPI_Writer.hxx>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>

#include "EveryKindDrawing.h"
#include "dxf/DxfFile.h"
#include "dxf/TagSink.h"
#include "framework/TextEncoding.h"
#include "gui/QVLRegistry.h"
#include "gui/QVLXML.h"

namespace fs = std::filesystem;

namespace
{
// Makes the parent folders first, so any nested path can be passed; binary mode writes the bytes
// without newline translation.
void Write(const fs::path& file, const std::string& bytes)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// Two DXF seeds, both written through the DXF writer into a tag collector: a drawing holding every
// kind of entity from the test helper, and a freshly created empty database.
void DxfSeeds(const fs::path& folder)
{
    dxf::TagCollector every;
    dxf::WriteDxf(*dxftest::MakeEveryKindDrawing(), every);
    Write(folder / "every_kind.dxf", every.fileText());
    dxf::TagCollector empty;
    dxf::WriteDxf(*OdDbDatabase::createObject(), empty);
    Write(folder / "empty.dxf", empty.fileText());
}

// Gathers each .sat file under tests/<suite>/fixtures of the source tree. Prefixing the suite name
// keeps same-named fixtures of two suites apart, e.g. tests/gui/fixtures/a.sat becomes gui_a.sat.
void SatSeeds(const fs::path& folder)
{
    fs::create_directories(folder);
    for (const auto& suite : fs::directory_iterator(fs::path(TARVEX_SOURCE_DIR) / "tests"))
    {
        // With an error code, a suite with no fixtures folder gives an empty iteration instead of
        // throwing.
        std::error_code missing;
        for (const auto& entry : fs::directory_iterator(suite.path() / "fixtures", missing))
            if (entry.path().extension() == ".sat")
                fs::copy_file(entry.path(),
                              folder /
                                  (suite.path().filename().string() + "_" + entry.path().filename().string()),
                              fs::copy_options::overwrite_existing);
    }
}

// The first seed comes from the XML class itself, with a nested value that needs escaping. The
// second is written by hand to reach a declaration, a comment, a single-quoted attribute, an empty
// element, CDATA and entity references.
void XmlSeeds(const fs::path& folder)
{
    QVLXML xml;
    xml.AddElem(L"settings");
    xml.SetAttrib(L"version", L"2");
    xml.AddChildElem(L"value", L"42");
    xml.SetChildAttrib(L"name", L"Mesh Type");
    xml.AddChildElem(L"value", L"a < b & \"c\" \u00e9");
    xml.SetChildAttrib(L"name", L"Folder");
    Write(folder / "settings.xml", framework::ToUtf8(xml.GetDoc().GetString()));
    Write(folder / "declaration.xml",
          "<?xml version=\"1.0\"?>\n<!-- note -->\n<a x='1'><b/><![CDATA[<raw>]]>&amp;&#65;</a>\n");
}

// Pointing XDG_CONFIG_HOME at the scratch folder makes the registry write its settings file there
// rather than in the user's configuration. The file is then copied into the seeds, and main
// removes the scratch folder afterwards.
void SettingsSeeds(const fs::path& folder, const fs::path& scratch)
{
    ::setenv("XDG_CONFIG_HOME", (scratch / "config").c_str(), 1);
    QVLRegistry registry;
    registry.SetKey(CString(L"Software\\Fuzzing\\Settings"), 1);
    registry.WriteInt(CString(L"Mesh Type"), 3);
    registry.WriteBool(CString(L"Warning"), 0);
    registry.WriteString(CString(L"Folder"), CString(L"/home/ann/parts \u00e9"));
    fs::create_directories(folder);
    fs::copy_file(framework::ToUtf8(registry.GetSettingsFile().GetString()), folder / "settings.ini",
                  fs::copy_options::overwrite_existing);
}

// The writers stamp the time of writing into the header (and IGES the user, set apart): a seed that differs
// from run to run would make fuzz runs with a fixed seed differ too.
void WithoutTimeOfWriting(const fs::path& file)
{
    std::ostringstream read;
    read << std::ifstream(file, std::ios::binary).rdbuf();
    // The IGES stamp is a 15-character Hollerith string (15H, eight digits, a point, six digits);
    // the STEP stamp is a quoted date and time.
    static const std::regex kIgesDate(R"(15H\d{8}\.\d{6})");
    static const std::regex kStepDate(R"('\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d')");
    // The fixed replacement has the same shape and length, so the surrounding fields keep their
    // layout.
    std::string text = std::regex_replace(read.str(), kIgesDate, "15H20260101.000000");
    text = std::regex_replace(text, kStepDate, "'2026-01-01T00:00:00'");
    Write(file, text);
}

// Two solids, a 10 x 20 x 30 box and a cylinder of radius 5 and height 12, each written as ASCII
// STL, binary STL, IGES and STEP.
void ShapeSeeds(const fs::path& root)
{
    const TopoDS_Shape box = BRepPrimAPI_MakeBox(10.0, 20.0, 30.0).Shape();
    const TopoDS_Shape cylinder = BRepPrimAPI_MakeCylinder(5.0, 12.0).Shape();
    fs::create_directories(root / "stl");
    fs::create_directories(root / "iges");
    fs::create_directories(root / "step");
    for (const auto& [name, shape] : {std::pair{"box", box}, std::pair{"cylinder", cylinder}})
    {
        // The STL writer works from a triangulation, so each shape is meshed first with a linear
        // deflection of 1.0; the mesh is stored on the shape's faces.
        BRepMesh_IncrementalMesh(shape, 1.0);
        StlAPI_Writer stl;
        stl.ASCIIMode() = Standard_True;
        stl.Write(shape, (root / "stl" / (std::string(name) + "_ascii.stl")).c_str());
        stl.ASCIIMode() = Standard_False;
        stl.Write(shape, (root / "stl" / (std::string(name) + "_binary.stl")).c_str());

        IGESControl_Controller::Init();
        IGESControl_Writer iges("MM", 1);
        iges.AddShape(shape);
        iges.ComputeModel();
        // The global section comes back as a copy: it is changed and set back, so the author field
        // holds fixed text.
        IGESData_GlobalSection header = iges.Model()->GlobalSection();
        header.SetAuthorName(new TCollection_HAsciiString("fuzz seeds"));
        iges.Model()->SetGlobalSection(header);
        const fs::path igesFile = root / "iges" / (std::string(name) + ".igs");
        iges.Write(igesFile.c_str());
        WithoutTimeOfWriting(igesFile);

        STEPControl_Writer step;
        step.Transfer(shape, STEPControl_AsIs);
        const fs::path stepFile = root / "step" / (std::string(name) + ".stp");
        step.Write(stepFile.c_str());
        WithoutTimeOfWriting(stepFile);
    }
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: fuzz_seeds FOLDER\n";
        return 2;
    }
    const fs::path root = argv[1];
    DxfSeeds(root / "dxf");
    SatSeeds(root / "sat");
    XmlSeeds(root / "xml");
    // The scratch folder lies inside the output root, and it is removed once every seed is
    // written.
    SettingsSeeds(root / "settings", root / ".scratch");
    ShapeSeeds(root);
    fs::remove_all(root / ".scratch");
    return 0;
}
