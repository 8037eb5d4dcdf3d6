#pragma once
// Drawings as DXF files: a drawing database saved as DXF R2000 (AC1015), and a DXF file (text,
// any version that keeps the R12 to R2018 group codes) opened into a new database.
//
//   dxf::SaveResult saved = dxf::SaveDxf(*db, L"/home/ann/drawing 1.dxf");
//   if (!saved) show(saved.message);
//   dxf::OpenResult opened = dxf::OpenDxf(L"/home/ann/drawing 1.dxf");
//   if (opened) use(opened.database); else show(opened.message);
//
// Paths are wide strings; they reach the file system as UTF-8. Messages name the file and say
// what went wrong in words a user understands.
//
// Saving writes the whole drawing to a new file beside the target (a short unique name, created
// exclusively, removed on failure and on SIGINT, SIGTERM and SIGHUP, and by a later save into the
// folder when its writer was killed outright) and renames it over the
// target only once it is complete and on disk, so a failed save leaves an earlier drawing as it
// was. A symbolic link is followed: the file it names is replaced and the link stays. An existing
// file keeps its permissions and, where the system allows, its owner; a read-only file is not
// replaced. A pipe or a character device (/dev/null) is written directly, never replaced; a
// socket or a disk device is refused. With SaveOptions::keepBackup the file replaced is kept as
// its backup (plan.dxf -> plan.bak) before the new drawing takes its name.
//
// A drawing opened from a file is saved in the file's version (R2000 and later; older files are
// raised to R2000) with everything of it the drawing does not model, kept as the file held it:
// header variables, classes, tables and records, entities and block contents, objects, extended
// data, extension dictionaries, reactors, unknown group codes; objects keep their handles, and
// new ones get handles above the file's. A new drawing is saved as R2000.
//
// What is written: handles on every object with $HANDSEED above all of them; the tables VPORT,
// LTYPE, LAYER, STYLE, VIEW, UCS, APPID, DIMSTYLE and BLOCK_RECORD; the blocks; the entities of
// model space and paper space; the root dictionary with ACAD_GROUP and ACAD_MLINESTYLE. Reals are
// the shortest text that reads back to the same double. Circles, arcs, texts, 2D solids, block
// references and the 2D entities are in their object coordinate system with the extrusion
// direction (210). Text is Windows-1252 (UTF-8 from R2007 on), with \U+XXXX for characters the
// encoding lacks. R2000 has no true colour: an RGB
// colour is written as its nearest colour index (62) and as the RGB value (420) that readers
// since R2004 take. An entity the format cannot hold, or with a coordinate that is not a finite
// number, is left out and counted in the report; the save goes on.
//
// Opening fails, with a message and without a database, for a missing, unreadable, empty,
// binary, truncated (no EOF) or malformed file (a group code that is not a number, a number that
// does not parse), and for a pipe, device or socket (refused by its type, without waiting); a file
// whose start shows it is no DXF text is refused before the rest of it is read. Entities of types
// the drawing does not model, and entities whose values the drawing refuses, are kept as the file
// held them (counted in ReadReport::kept); what cannot be kept (an entity type that a file older
// than R2000 has and R2000 lacks, an entity outside a block) is skipped and counted
// (ReadReport::skipped); the rest of the drawing opens.
#include <string_view>

#include "drawing/DbDatabase.h"
#include "dxf/DxfExport.h"
#include "dxf/DxfReports.h"
#include "dxf/TagSink.h"

namespace dxf
{
struct DXF_API SaveOptions
{
    // Keep the file that the save replaces as its backup (a drawing saved over itself).
    bool keepBackup = false;
};

struct DXF_API SaveResult
{
    bool ok = false;
    // Why the save failed; empty on success.
    OdString message;
    // Where the replaced file was kept (with SaveOptions::keepBackup); empty when none was.
    OdString backup;
    WriteReport report;

    explicit operator bool() const { return ok; }
};

struct DXF_API OpenResult
{
    // The new drawing; null when the file could not be opened.
    OdDbDatabasePtr database;
    // Why the file could not be opened; empty on success.
    OdString message;
    ReadReport report;

    explicit operator bool() const { return !database.isNull(); }
};

DXF_API SaveResult SaveDxf(const OdDbDatabase& database, const OdString& path,
                           const SaveOptions& options = {});
// Whether SaveDxf could save at `path` (folder there and writable, target not a folder, not
// read-only, ...), without writing anything: empty when it could, otherwise the message SaveDxf
// would give. For a check before long work whose result is to be saved.
DXF_API OdString CheckSaveTarget(const OdString& path);
DXF_API OpenResult OpenDxf(const OdString& path);
// Saving the drawing loses something of the file it was opened from (its open report's
// losesSomething()); false for a drawing not opened from a file.
DXF_API bool SavingLosesSomething(const OdDbDatabase& database);

// The same, without files: the drawing as pairs into any sink, and a drawing from the text of a
// DXF file. WriteDxf lets a sink's own errors pass.
DXF_API WriteReport WriteDxf(const OdDbDatabase& database, TagSink& sink);
DXF_API OpenResult ReadDxf(std::string_view content);
} // namespace dxf
