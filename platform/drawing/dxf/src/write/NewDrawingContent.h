#pragma once
// What the file of a new drawing holds beyond the drawing's objects: the minimum other programs
// ask for. The tables the drawing does not model hold one record each where one is needed (the
// active viewport, the application ACAD, the dimension style Standard), and the objects are the
// root dictionary with ACAD_GROUP and ACAD_MLINESTYLE (the multiline style Standard). Their
// handles follow the drawing's. An opened file's content falls back on these where the file
// lacks them.
#include "write/FileContent.h"

namespace dxf::detail
{
class NewDrawingContent final : public FileContent
{
public:
    // Handles of the objects and of the records of a table, before anything is written.
    void allocateObjects(EntityWriter& out);
    void allocateTable(const char* name, EntityWriter& out);

    OdUInt64 fileHandle(OdUInt64 handle) const override { return handle; }
    void allocateHandles(EntityWriter& out) override;
    std::size_t handlesTakenOnWriting() const override { return 0; }
    bool writesFileRecord(OdUInt64) const override { return false; }

    std::string version() const override;
    std::string codePage() const override;
    TextEncoding textEncoding() const override { return TextEncoding::kWindows1252; }
    OdGeExtents3d keptExtents() const override { return OdGeExtents3d(); }
    bool writeExtents(TagSink&) const override { return false; }
    void writeHeaderVariables(const OdDbDatabase& database, EntityWriter& out) const override;

    void writeClasses(TagSink&) const override {}

    void writeTable(const char* name, const OdGeExtents3d& extents, EntityWriter& out) override;
    void writeTableHead(const char* name, OdUInt64 handle, std::size_t count,
                        EntityWriter& out) const override;
    std::size_t unmodelledRecordCount(const char*) const override { return 0; }
    void writeUnmodelledRecords(const char*, std::size_t, std::size_t, OdUInt64, EntityWriter&) const override
    {
    }
    void writeOtherTables(EntityWriter&) const override {}

    void writeObject(OdUInt64, OdUInt64, EntityWriter&, const std::function<void()>& write) const override
    {
        write();
    }

    bool keepsBlockEnds(OdUInt64) const override { return false; }
    void writeBlockBegin(const OdDbBlockTableRecord& block, bool layout, bool paperSpace,
                         EntityWriter& out) const override;
    void writeBlockEnd(const OdDbBlockTableRecord& block, bool paperSpace, EntityWriter& out) const override;
    void writeUnmodelledEntities(OdUInt64, std::size_t, std::size_t, EntityWriter&) const override {}

    void writeObjects(EntityWriter& out) const override;
    void writeOtherSections(TagSink&) const override {}

private:
    void beginDictionary(OdUInt64 handle, OdUInt64 owner, EntityWriter& out) const;

    // The objects' handles.
    OdUInt64 m_rootDictionary = 0, m_groupDictionary = 0, m_mlineStyleDictionary = 0, m_mlineStyle = 0;
    // The tables' and their records' handles.
    OdUInt64 m_viewportTable = 0, m_activeViewport = 0, m_viewTable = 0, m_ucsTable = 0, m_appIdTable = 0,
             m_acadAppId = 0, m_dimStyleTable = 0, m_standardDimStyle = 0;
};
} // namespace dxf::detail
