#pragma once
// What a DXF file holds beyond the drawing's objects, as the document writer asks for it while
// it writes the sections in their order: the file's version and header variables, its classes,
// the tables and records the drawing does not model, the BLOCK and ENDBLK records, entities kept
// beside the drawing's, the objects, sections of other names, and the handles of all of it. A new
// drawing has the minimum the format asks for (NewDrawingContent); a drawing opened from a file
// has what the file held (OpenedFileContent).
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "drawing/DbBlockTable.h"
#include "drawing/DbDatabase.h"
#include "drawing/GeExtents3d.h"
#include "tags/TextCodec.h"
#include "write/EntityWriter.h"

namespace dxf::detail
{
class FileContent
{
public:
    virtual ~FileContent();

    // ---- handles

    // The file's handle of the object with that handle in the drawing.
    virtual OdUInt64 fileHandle(OdUInt64 handle) const = 0;
    // Takes the handles of what the file holds beyond the drawing's objects, before anything is
    // written (and tells the writer the multiline style new multilines name).
    virtual void allocateHandles(EntityWriter& out) = 0;
    // How many handles the content's records take beyond those while they are written.
    virtual std::size_t handlesTakenOnWriting() const = 0;
    // The object (its handle in the drawing) is written as the file held it, its SEQEND with it.
    virtual bool writesFileRecord(OdUInt64 handle) const = 0;

    // ---- HEADER

    // $ACADVER and $DWGCODEPAGE, and the encoding of the text the drawing writes.
    virtual std::string version() const = 0;
    virtual std::string codePage() const = 0;
    virtual TextEncoding textEncoding() const = 0;
    // The box that entities the content keeps (and the drawing does not measure) lie in; invalid
    // for none.
    virtual OdGeExtents3d keptExtents() const = 0;
    // $EXTMIN and $EXTMAX as the file held them, while the drawing has them so; false, with
    // nothing written, when the drawing's own are written.
    virtual bool writeExtents(TagSink& sink) const = 0;
    // The variables after those the document writer writes itself.
    virtual void writeHeaderVariables(const OdDbDatabase& database, EntityWriter& out) const = 0;

    // ---- CLASSES

    virtual void writeClasses(TagSink& sink) const = 0;

    // ---- TABLES

    // A table the drawing does not model (VPORT, VIEW, UCS, APPID, DIMSTYLE). extents: the
    // model's, which the active viewport of a new drawing shows.
    virtual void writeTable(const char* name, const OdGeExtents3d& extents, EntityWriter& out) = 0;
    // The TABLE record of a table the drawing models (handle: the table's, count: all the
    // records written in it).
    virtual void writeTableHead(const char* name, OdUInt64 handle, std::size_t count,
                                EntityWriter& out) const = 0;
    // The records the content keeps in a table the drawing models, beside the drawing's: how many,
    // and those that stand before the drawing's record at an index of the table from `from` to
    // `to` (excluded). table: the file's handle of the table.
    virtual std::size_t unmodelledRecordCount(const char* name) const = 0;
    virtual void writeUnmodelledRecords(const char* name, std::size_t from, std::size_t to, OdUInt64 table,
                                        EntityWriter& out) const = 0;
    // Tables of other names, after the others.
    virtual void writeOtherTables(EntityWriter& out) const = 0;

    // ---- the drawing's objects

    // A table record or an entity (its handle in the drawing; owner: the file's handle of its
    // table or block): `write` writes the drawing's record of it, which the content may write in
    // its place or add to.
    virtual void writeObject(OdUInt64 handle, OdUInt64 owner, EntityWriter& out,
                             const std::function<void()>& write) const = 0;

    // ---- BLOCKS and ENTITIES

    // The content writes the block's BLOCK and ENDBLK records as the file held them, with their
    // handles (none taken while writing).
    virtual bool keepsBlockEnds(OdUInt64 block) const = 0;
    // The owner is the writer's (EntityWriter::setOwner with the block).
    virtual void writeBlockBegin(const OdDbBlockTableRecord& block, bool layout, bool paperSpace,
                                 EntityWriter& out) const = 0;
    virtual void writeBlockEnd(const OdDbBlockTableRecord& block, bool paperSpace,
                               EntityWriter& out) const = 0;
    // The entities the content keeps in a block (its handle in the drawing) that stand before the
    // drawing's entity at an index of the block from `from` to `to` (excluded).
    virtual void writeUnmodelledEntities(OdUInt64 block, std::size_t from, std::size_t to,
                                         EntityWriter& out) const = 0;

    // ---- OBJECTS and the sections after them

    virtual void writeObjects(EntityWriter& out) const = 0;
    virtual void writeOtherSections(TagSink& sink) const = 0;
};

// The content of a drawing: the file it was opened from, or a new drawing's.
std::unique_ptr<FileContent> FileContentOf(const OdDbDatabase& database);
} // namespace dxf::detail
