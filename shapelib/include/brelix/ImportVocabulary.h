#pragma once
// The words of an import, in one place for the shape library, the plug-in and the host: how
// surfaces come in, which entity a mesh becomes, and which file extensions name a reader. The
// numbers are the ones stored in the settings, shown by the options dialog's controls and passed
// to QVLBrelix::FileToGeometry. Header only, so that the host can use it without linking the
// library.
#include <array>
#include <cwctype>
#include <optional>
#include <string>
#include <string_view>

namespace brelix
{
// Top-level solids, shells, faces and wires become meshes or the curves of their edges; any other
// value converts none of them.
enum SurfaceType : int
{
    kSurfacesAsMeshes = 0,
    kSurfacesAsCurves = 1,
};

// What a mesh becomes in the drawing; any other value adds no meshes.
enum MeshType : int
{
    kPolyfaceMesh = 0,
    k3DFaces = 1,
    kMeshAsLines = 2,
    kMeshAsPoints = 3,
};

struct MeshTypeName
{
    MeshType type;
    const char* option;     // the word on the host's command line
    const wchar_t* caption; // the item of the options dialog's list, whose index is the type
};

// In list order: the index of an entry is its mesh type.
inline constexpr std::array<MeshTypeName, 4> kMeshTypeNames = {{
    {kPolyfaceMesh, "polyface", L"Polyface Mesh"},
    {k3DFaces, "3dfaces", L"3D Faces"},
    {kMeshAsLines, "lines", L"Lines"},
    {kMeshAsPoints, "points", L"Points"},
}};

inline bool IsMeshType(int value)
{
    return value >= 0 && value < static_cast<int>(kMeshTypeNames.size());
}

inline bool IsSurfaceType(int value)
{
    return value == kSurfacesAsMeshes || value == kSurfacesAsCurves;
}

// Where the options dialog keeps the three choices between runs: a registry key and its values,
// with the defaults that a missing or unreadable value reads as.
inline constexpr const wchar_t* kOptionsSettingsKey = L"Software\\Quorvel\\Tarvex for IntelliCAD";
inline constexpr const wchar_t* kSurfaceTypeSetting = L"Surface Type";
inline constexpr const wchar_t* kMeshTypeSetting = L"Mesh Type";
inline constexpr const wchar_t* kWarningSetting = L"Warning";
inline constexpr int kDefaultSurfaceType = kSurfacesAsMeshes;
inline constexpr int kDefaultMeshType = kPolyfaceMesh;
inline constexpr int kDefaultWarning = 1; // warn at the polyface mesh limit

enum class ExchangeFormat
{
    kIges,
    kStep,
};

struct ReaderExtension
{
    const wchar_t* extension; // lower case, without the dot
    ExchangeFormat format;
};

// The extensions that name a reader, compared with the lower-cased text after the last '.'.
inline constexpr std::array<ReaderExtension, 4> kReaderExtensions = {{
    {L"igs", ExchangeFormat::kIges},
    {L"iges", ExchangeFormat::kIges},
    {L"stp", ExchangeFormat::kStep},
    {L"step", ExchangeFormat::kStep},
}};

// The reader that `extension` (any letter case, without the dot) names, or nullopt.
inline std::optional<ExchangeFormat> FormatOfExtension(std::wstring_view extension)
{
    std::wstring lower(extension);
    for (wchar_t& ch : lower)
        ch = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(ch)));
    for (const ReaderExtension& known : kReaderExtensions)
        if (lower == known.extension)
            return known.format;
    return std::nullopt;
}
} // namespace brelix
