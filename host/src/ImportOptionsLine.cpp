/*
 * Builds the report line of import options from the dialog's shown and confirmed states, the
 * command-line answers and the stored settings, naming each value in command-line words together
 * with where it came from.
 */
#include "ImportOptionsLine.h"

#include "brelix/ImportVocabulary.h"

namespace cadhost
{
namespace
{
// Where one option's value came from.
std::string Source(bool given, int shown, int used, const std::optional<int>& stored, bool atTerminal)
{
    if (given)
        return "command line";
    // A value changed between showing and confirming was chosen at the terminal or, off it, put in
    // by the dialog; e.g. used 0 against shown 3 with stored 3, off the terminal, gives "default,
    // in place of the stored 3".
    if (used != shown)
    {
        if (atTerminal)
            return "chosen at the terminal";
        // The dialog showed no choice: the stored value is outside its list.
        return stored ? "default, in place of the stored " + std::to_string(*stored) : "default";
    }
    return stored ? "stored" : "default";
}

std::string SurfacesWord(int surfaceType)
{
    switch (surfaceType)
    {
    case brelix::kSurfacesAsMeshes:
        return "mesh";
    case brelix::kSurfacesAsCurves:
        return "curves";
    default:
        return "none";
    }
}

std::string MeshTypeWord(int meshType)
{
    // Only a value that IsMeshType accepts indexes kMeshTypeNames; any other gives "none".
    return brelix::IsMeshType(meshType) ? brelix::kMeshTypeNames[static_cast<size_t>(meshType)].option
                                        : "none";
}
} // namespace

std::string ImportOptionsLine(const ImportOptionsState& shown, const ImportOptionsState& used,
                              const ImportOptionsAnswer& given, const StoredImportOptions& stored,
                              bool atTerminal)
{
    std::string surfacesSource;
    // A mesh type or warning given on the command line is named as the source of the surfaces
    // setting, since both concern meshes.
    if (given.surfacesAsCurves)
        surfacesSource = "command line";
    else if (given.meshType || given.warning) // they are about meshes
        surfacesSource = given.meshType ? "implied by --mesh-type" : "implied by --warning";
    else
        surfacesSource = Source(false, shown.surfaceType, used.surfaceType, stored.surfaceType, atTerminal);
    std::string line =
        "Import options: --surfaces " + SurfacesWord(used.surfaceType) + " (" + surfacesSource + ")";
    if (used.surfaceType != brelix::kSurfacesAsMeshes)
        return line;
    line += ", --mesh-type " + MeshTypeWord(used.meshType) + " (" +
            Source(given.meshType.has_value(), shown.meshType, used.meshType, stored.meshType, atTerminal) +
            ")";
    // Stops after the mesh type unless it is a polyface mesh or --warning was given; another mesh
    // type with no --warning yields two entries.
    if (used.meshType != brelix::kPolyfaceMesh && !given.warning)
        return line;
    return line + ", --warning " + (used.warning ? "on" : "off") + " (" +
           Source(given.warning.has_value(), shown.warning, used.warning, stored.warning, atTerminal) + ")";
}
} // namespace cadhost
