/*
 * Writes a whole database as DXF R2000 through one sink, in a fixed order: header, classes, symbol
 * tables, blocks, entities, objects, the file's other sections, then EOF. A FileContent taken from
 * the database supplies what the drawing model does not hold, such as classes, objects, handles,
 * extents and unmodelled entities, and writes the block begin and end records. The EntityWriter
 * carries the owner, the handle counter and the text encoding that every record shares. write()
 * allocates handles and fixes $HANDSEED before any text is written. Each entity is either written
 * whole or rolled back and counted in the report.
 */
#include "write/DocumentWriter.h"

#include <algorithm>
#include <cassert>
#include <vector>

#include "drawing/Db2dPolyline.h"
#include "drawing/Db3dPolyline.h"
#include "drawing/DbBlockTable.h"
#include "drawing/DbPolyFaceMesh.h"
#include "drawing/DbPolygonMesh.h"
#include "drawing/OdError.h"
#include "entities/EntityKinds.h"
#include "framework/TextEncoding.h"
#include "write/DrawingExtents.h"
#include "write/FileContent.h"
#include "write/SymbolTableWriter.h"

namespace dxf::detail
{
namespace
{
// Records of these classes end with a SEQEND, which takes a handle while it is written.
bool EndsWithSequence(const OdRxClass* rxClass)
{
    return rxClass == OdDb2dPolyline::desc() || rxClass == OdDb3dPolyline::desc() ||
           rxClass == OdDbPolyFaceMesh::desc() || rxClass == OdDbPolygonMesh::desc();
}

// The sections in their order, each with the drawing's objects and what the file holds beyond
// them (FileContent).
class DocumentWriter
{
public:
    DocumentWriter(const OdDbDatabase& database, TagSink& sink, WriteReport& report, FileContent& content)
        : m_database(database), m_sink(sink),
          m_out(sink, report, content.fileHandle(database.handseed().value())), m_content(content)
    {
        // Every record the writer writes sees the same FileContent and the file's text encoding.
        m_out.setContent(&content);
        m_out.setTextEncoding(content.textEncoding());
        OdDbSymbolTablePtr blocks = database.getBlockTableId().safeOpenObject();
        // Erased block records are left out of both the handle count and the BLOCKS section.
        for (const OdDbObjectId& id : blocks->recordIds())
            if (!id.isErased())
                m_blocks.push_back(id);
    }

    void write()
    {
        // Must run before writeHeader, which writes $HANDSEED.
        allocateHandles();
        m_extents = ModelSpaceExtents(m_database);
        // Extents that the file content keeps join the model-space box.
        m_extents.addExt(m_content.keptExtents());
        writeHeader();
        beginSection("CLASSES");
        m_content.writeClasses(m_sink);
        m_sink.text(0, "ENDSEC");
        WriteSymbolTables(m_database, m_extents, m_content, m_out);
        writeBlocks();
        writeEntities();
        beginSection("OBJECTS");
        m_content.writeObjects(m_out);
        m_sink.text(0, "ENDSEC");
        m_content.writeOtherSections(m_sink);
        m_sink.text(0, "EOF");
        // Every handle taken while writing must stay below the seed written in the header.
        assert(m_out.nextHandle() <= m_handseed);
    }

private:
    void beginSection(const char* name)
    {
        m_sink.text(0, "SECTION");
        m_sink.text(2, name);
    }

    // $HANDSEED comes first in the file and must lie above every handle, those the records take
    // as they are written (BLOCK, ENDBLK, SEQEND) too, so those are counted before anything is
    // written.
    void allocateHandles()
    {
        m_content.allocateHandles(m_out);
        OdUInt64 later = m_content.handlesTakenOnWriting();
        for (const OdDbObjectId& blockId : m_blocks)
        {
            OdDbBlockTableRecordPtr block = blockId.safeOpenObject();
            // BLOCK and ENDBLK take two handles unless the content keeps the block's own records.
            // For example, with the next handle 0x40, a file seed of 0x30, nothing taken by the
            // content, and one new block holding one new polyline, the seed is max(0x40, 0x30) + 2
            // + 1 = 0x43.
            if (!m_content.keepsBlockEnds(blockId.getHandle().value()))
                later += 2;
            // Each polyline or mesh whose file record is not written again needs one handle for
            // its SEQEND.
            for (const OdDbObjectId& id : block->entityIds())
                if (!id.isErased() && EndsWithSequence(id.objectClass()) &&
                    !m_content.writesFileRecord(id.getHandle().value()))
                    ++later;
        }
        // A file's seed may lie above all its handles; it stays.
        m_handseed =
            std::max(m_out.nextHandle(), m_content.fileHandle(m_database.handseed().value())) + later;
    }

    void writeHeader()
    {
        beginSection("HEADER");
        // $ACADVER, $DWGCODEPAGE and $HANDSEED come first, before the extents and the other
        // variables.
        m_sink.text(9, "$ACADVER");
        m_sink.text(1, m_content.version());
        m_sink.text(9, "$DWGCODEPAGE");
        m_sink.text(3, m_content.codePage());
        m_sink.text(9, "$HANDSEED");
        m_sink.handle(5, m_handseed);
        // Readers that honour the extents show the drawing whole at once. No entity: the
        // conventional values of an empty drawing, the box turned inside out.
        if (!m_content.writeExtents(m_sink))
        {
            constexpr double kNone = 1.0e20;
            const bool empty = !m_extents.isValidExtents();
            m_sink.text(9, "$EXTMIN");
            m_out.point(10, empty ? OdGePoint3d(kNone, kNone, kNone) : m_extents.minPoint());
            m_sink.text(9, "$EXTMAX");
            m_out.point(10, empty ? OdGePoint3d(-kNone, -kNone, -kNone) : m_extents.maxPoint());
        }
        m_content.writeHeaderVariables(m_database, m_out);
        m_sink.text(0, "ENDSEC");
    }

    void writeBlocks()
    {
        beginSection("BLOCKS");
        for (const OdDbObjectId& blockId : m_blocks)
        {
            OdDbBlockTableRecordPtr block = blockId.safeOpenObject();
            // Only model space and paper space count as layouts; only paper space is marked paper
            // space.
            const bool paperSpace = blockId == m_database.getPaperSpaceId();
            const bool layout = blockId == m_database.getModelSpaceId() || paperSpace;
            // Must come before writeBlockBegin, which writes this owner as group 330.
            m_out.setOwner(block->getDbHandle().value(), paperSpace);
            m_content.writeBlockBegin(*block, layout, paperSpace, m_out);
            // Model space and paper space hold their entities in the ENTITIES section.
            if (!layout)
                writeEntitiesOf(*block);
            m_content.writeBlockEnd(*block, paperSpace, m_out);
        }
        m_sink.text(0, "ENDSEC");
    }

    void writeEntities()
    {
        beginSection("ENTITIES");
        // Model space first, then paper space, each with its own owner and paper-space marking.
        for (const OdDbObjectId& spaceId : {m_database.getModelSpaceId(), m_database.getPaperSpaceId()})
        {
            OdDbBlockTableRecordPtr space = spaceId.safeOpenObject();
            m_out.setOwner(space->getDbHandle().value(), spaceId == m_database.getPaperSpaceId());
            writeEntitiesOf(*space);
        }
        m_sink.text(0, "ENDSEC");
    }

    // The block's entities, and those the file holds beside them in their places.
    void writeEntitiesOf(const OdDbBlockTableRecord& block)
    {
        const OdUInt64 handle = block.getDbHandle().value();
        const OdDbObjectIdVector& ids = block.entityIds();
        for (std::size_t index = 0; index < ids.size(); ++index)
        {
            // Content kept for the range [index, index + 1) goes just before the block's entity at
            // that index. The call after the loop takes every position from the end on, which also
            // covers a block without entities.
            m_content.writeUnmodelledEntities(handle, index, index + 1, m_out);
            writeEntity(ids[index]);
        }
        m_content.writeUnmodelledEntities(handle, ids.size(), static_cast<std::size_t>(-1), m_out);
    }

    void writeEntity(const OdDbObjectId& id)
    {
        // Erased entities are skipped without counting.
        if (id.isErased())
            return;
        WriteReport& report = m_out.report();
        OdDbObjectPtr object = id.safeOpenObject();
        const auto& entity = static_cast<const OdDbEntity&>(*object);
        // Classes without an R2000 kind are counted under their class name and skipped.
        const EntityKind* kind = KindForClass(object->isA());
        if (!kind)
        {
            ++report.leftOut[ClassName(entity) + ": no DXF R2000 entity"];
            return;
        }
        // A record that cannot be written entirely is taken back and counted.
        const std::size_t mark = m_sink.mark();
        try
        {
            // The entity's own tags are written by the callback inside writeObject, given its
            // handle and owner. A throw from anywhere inside leaves tags that the rollback below
            // removes.
            m_content.writeObject(id.getHandle().value(), m_out.owner(), m_out,
                                  [&] { kind->write(entity, m_out); });
            ++report.entitiesWritten;
        }
        catch (const UnwritableValue&)
        {
            // Returns to the mark taken before the record, so no half record stays in the output.
            m_sink.rollback(mark);
            ++report.leftOut[ClassName(entity) + ": coordinate not a finite number"];
        }
        catch (const OdError& error)
        {
            m_sink.rollback(mark);
            ++report.leftOut[ClassName(entity) + ": " + framework::ToUtf8(error.description().str())];
        }
    }

    const OdDbDatabase& m_database;
    TagSink& m_sink;
    EntityWriter m_out;
    FileContent& m_content;
    std::vector<OdDbObjectId> m_blocks;
    OdGeExtents3d m_extents;
    OdUInt64 m_handseed = 0;
};
} // namespace

void WriteDocument(const OdDbDatabase& database, TagSink& sink, WriteReport& report)
{
    // The content outlives the writer, which holds only a reference to it.
    const std::unique_ptr<FileContent> content = FileContentOf(database);
    DocumentWriter(database, sink, report, *content).write();
}
} // namespace dxf::detail
