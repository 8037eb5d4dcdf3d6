#pragma once
// What the file a drawing was opened from holds beyond the drawing's objects, written back as
// the file held it (KeptDrawing): its version, code page and header variables, its classes, the
// tables and records the drawing does not model, the BLOCK and ENDBLK records, entities the
// drawing does not model in their places, the objects and the sections after them, with the
// file's handles. Where the file lacks what a file needs (a table, the objects), a new drawing's
// is written.
#include "kept/KeptDrawing.h"
#include "write/FileContent.h"
#include "write/NewDrawingContent.h"

namespace dxf::detail
{
class OpenedFileContent final : public FileContent
{
public:
    explicit OpenedFileContent(const KeptDrawing& kept) : m_kept(kept) {}

    OdUInt64 fileHandle(OdUInt64 handle) const override { return m_kept.fileHandle(handle); }
    void allocateHandles(EntityWriter& out) override;
    std::size_t handlesTakenOnWriting() const override;
    bool writesFileRecord(OdUInt64 handle) const override
    {
        return m_kept.unchangedRecord(handle) != nullptr;
    }

    std::string version() const override { return m_kept.savedVersion(); }
    std::string codePage() const override;
    TextEncoding textEncoding() const override { return m_kept.textEncoding(); }
    OdGeExtents3d keptExtents() const override;
    bool writeExtents(TagSink& sink) const override;
    void writeHeaderVariables(const OdDbDatabase& database, EntityWriter& out) const override;

    void writeClasses(TagSink& sink) const override;

    void writeTable(const char* name, const OdGeExtents3d& extents, EntityWriter& out) override;
    void writeTableHead(const char* name, OdUInt64 handle, std::size_t count,
                        EntityWriter& out) const override;
    std::size_t unmodelledRecordCount(const char* name) const override;
    void writeUnmodelledRecords(const char* name, std::size_t from, std::size_t to, OdUInt64 table,
                                EntityWriter& out) const override;
    void writeOtherTables(EntityWriter& out) const override;

    void writeObject(OdUInt64 handle, OdUInt64 owner, EntityWriter& out,
                     const std::function<void()>& write) const override;

    bool keepsBlockEnds(OdUInt64 block) const override;
    void writeBlockBegin(const OdDbBlockTableRecord& block, bool layout, bool paperSpace,
                         EntityWriter& out) const override;
    void writeBlockEnd(const OdDbBlockTableRecord& block, bool paperSpace, EntityWriter& out) const override;
    void writeUnmodelledEntities(OdUInt64 block, std::size_t from, std::size_t to,
                                 EntityWriter& out) const override;

    void writeObjects(EntityWriter& out) const override;
    void writeOtherSections(TagSink& sink) const override;

private:
    const KeptTable* table(std::string_view name) const;
    const KeptBlockEnds* blockEnds(OdUInt64 block) const;
    const KeptHeaderVariable* variable(const char* name) const;
    void writeKeptTable(const KeptTable& table, EntityWriter& out) const;
    // The BLOCK (begin) or ENDBLK record of a block: as the file held it, or as `write` writes it
    // with a handle and the block's flags, merged with what the file's record held.
    void writeBlockEnd(const OdDbBlockTableRecord& block, bool begin, EntityWriter& out,
                       const std::function<void(OdUInt64, long long)>& write) const;
    void writeHead(const KeptTable* table, const char* name, OdUInt64 handle, std::size_t count,
                   EntityWriter& out) const;

    const KeptDrawing& m_kept;
    // For what the file lacks.
    NewDrawingContent m_defaults;
};
} // namespace dxf::detail
