#include "DocumentWriter.h"

#include <cassert>
#include <vector>

#include "DrawingExtents.h"
#include "EntityKinds.h"
#include "HeaderVariables.h"
#include "SymbolTableWriter.h"
#include "TextCodec.h"
#include "drawing/Db2dPolyline.h"
#include "drawing/Db3dPolyline.h"
#include "drawing/DbBlockTable.h"
#include "drawing/DbPolyFaceMesh.h"
#include "drawing/DbPolygonMesh.h"
#include "drawing/OdError.h"
#include "dxf/DxfFile.h"
#include "framework/TextEncoding.h"

namespace dxf::detail
{
namespace
{
// Objects the file needs and the drawing does not hold; their handles follow the drawing's.
struct ExtraHandles
{
    OdUInt64 rootDictionary, groupDictionary, mlineStyleDictionary, mlineStyle;
    TableHandles tables;
};

bool endsWithSequence(const OdRxClass* rxClass)
{
    return rxClass == OdDb2dPolyline::desc() || rxClass == OdDb3dPolyline::desc() ||
           rxClass == OdDbPolyFaceMesh::desc() || rxClass == OdDbPolygonMesh::desc();
}

class DocumentWriter
{
public:
    DocumentWriter(const OdDbDatabase& database, TagSink& sink, WriteReport& report)
        : m_database(database), m_sink(sink), m_out(sink, report, database.handseed().value())
    {
        OdDbSymbolTablePtr blocks = database.getBlockTableId().safeOpenObject();
        for (const OdDbObjectId& id : blocks->recordIds())
            if (!id.isErased())
                m_blocks.push_back(id);
    }

    void write()
    {
        allocateHandles();
        m_extents = ModelSpaceExtents(m_database);
        writeHeader();
        m_sink.text(0, "SECTION");
        m_sink.text(2, "CLASSES");
        m_sink.text(0, "ENDSEC");
        WriteSymbolTables(m_database, m_blocks, m_handles.tables, m_extents, m_out);
        writeBlocks();
        writeEntities();
        writeObjects();
        m_sink.text(0, "EOF");
        assert(m_out.nextHandle() <= m_handseed);
    }

private:
    // $HANDSEED comes first in the file and must lie above every handle, the SEQEND records'
    // too, so those are counted before anything is written.
    void allocateHandles()
    {
        ExtraHandles& h = m_handles;
        h.rootDictionary = m_out.newHandle();
        h.groupDictionary = m_out.newHandle();
        h.mlineStyleDictionary = m_out.newHandle();
        h.mlineStyle = m_out.newHandle();
        AllocateTableHandles(h.tables, m_out);
        m_out.setMlineStyleHandle(h.mlineStyle);
        OdUInt64 later = 2 * m_blocks.size();
        for (const OdDbObjectId& blockId : m_blocks)
        {
            OdDbBlockTableRecordPtr block = blockId.safeOpenObject();
            for (const OdDbObjectId& id : block->entityIds())
                if (!id.isErased() && endsWithSequence(id.objectClass()))
                    ++later;
        }
        m_handseed = m_out.nextHandle() + later;
    }

    void writeHeader()
    {
        m_sink.text(0, "SECTION");
        m_sink.text(2, "HEADER");
        m_sink.text(9, "$ACADVER");
        m_sink.text(1, "AC1015");
        m_sink.text(9, "$DWGCODEPAGE");
        // The code page of the file's bytes, whatever the drawing was read from.
        m_sink.text(3, kFileCodePage);
        m_sink.text(9, "$HANDSEED");
        m_sink.handle(5, m_handseed);
        // Readers that honour the extents show the drawing whole at once. No entity: the
        // conventional values of an empty drawing, the box turned inside out.
        constexpr double kNone = 1.0e20;
        const bool empty = !m_extents.isValidExtents();
        m_sink.text(9, "$EXTMIN");
        m_out.point(10, empty ? OdGePoint3d(kNone, kNone, kNone) : m_extents.minPoint());
        m_sink.text(9, "$EXTMAX");
        m_out.point(10, empty ? OdGePoint3d(-kNone, -kNone, -kNone) : m_extents.maxPoint());
        WriteHeaderVariables(m_database, m_out);
        m_sink.text(0, "ENDSEC");
    }

    void writeBlocks()
    {
        m_sink.text(0, "SECTION");
        m_sink.text(2, "BLOCKS");
        for (const OdDbObjectId& blockId : m_blocks)
        {
            OdDbBlockTableRecordPtr block = blockId.safeOpenObject();
            const OdUInt64 handle = block->getDbHandle().value();
            const bool paperSpace = blockId == m_database.getPaperSpaceId();
            const bool layout = blockId == m_database.getModelSpaceId() || paperSpace;
            m_out.setOwner(handle, paperSpace);
            const std::string& name = m_out.recordName(blockId);

            m_sink.text(0, "BLOCK");
            m_sink.handle(5, m_out.newHandle());
            m_sink.handle(330, handle);
            m_out.subclass("AcDbEntity");
            if (paperSpace)
                m_sink.integer(67, 1);
            m_sink.text(8, "0");
            m_out.subclass("AcDbBlockBegin");
            m_sink.text(2, name);
            m_sink.integer(70, block->isAnonymous() && !layout ? 1 : 0);
            m_out.point(10, block->origin());
            m_sink.text(3, name);
            m_sink.text(1, "");
            if (!block->comments().isEmpty())
                m_out.text(4, block->comments());
            // Model space and paper space hold their entities in the ENTITIES section.
            if (!layout)
                writeEntitiesOf(*block);
            m_sink.text(0, "ENDBLK");
            m_sink.handle(5, m_out.newHandle());
            m_sink.handle(330, handle);
            m_out.subclass("AcDbEntity");
            if (paperSpace)
                m_sink.integer(67, 1);
            m_sink.text(8, "0");
            m_out.subclass("AcDbBlockEnd");
        }
        m_sink.text(0, "ENDSEC");
    }

    void writeEntities()
    {
        m_sink.text(0, "SECTION");
        m_sink.text(2, "ENTITIES");
        for (const OdDbObjectId& spaceId : {m_database.getModelSpaceId(), m_database.getPaperSpaceId()})
        {
            OdDbBlockTableRecordPtr space = spaceId.safeOpenObject();
            m_out.setOwner(space->getDbHandle().value(), spaceId == m_database.getPaperSpaceId());
            writeEntitiesOf(*space);
        }
        m_sink.text(0, "ENDSEC");
    }

    void writeEntitiesOf(const OdDbBlockTableRecord& block)
    {
        WriteReport& report = m_out.report();
        for (const OdDbObjectId& id : block.entityIds())
        {
            if (id.isErased())
                continue;
            OdDbObjectPtr object = id.safeOpenObject();
            const auto& entity = static_cast<const OdDbEntity&>(*object);
            const EntityKind* kind = KindForClass(object->isA());
            if (!kind)
            {
                ++report.leftOut[ClassName(entity) + ": no DXF R2000 entity"];
                continue;
            }
            // A record that cannot be written entirely is taken back and counted.
            const std::size_t mark = m_sink.mark();
            try
            {
                kind->write(entity, m_out);
                ++report.entitiesWritten;
            }
            catch (const UnwritableValue&)
            {
                m_sink.rollback(mark);
                ++report.leftOut[ClassName(entity) + ": coordinate not a finite number"];
            }
            catch (const OdError& error)
            {
                m_sink.rollback(mark);
                ++report.leftOut[ClassName(entity) + ": " + framework::ToUtf8(error.description().str())];
            }
        }
    }

    void writeObjects()
    {
        const ExtraHandles& h = m_handles;
        m_sink.text(0, "SECTION");
        m_sink.text(2, "OBJECTS");
        beginDictionary(h.rootDictionary, 0);
        m_sink.text(3, "ACAD_GROUP");
        m_sink.handle(350, h.groupDictionary);
        m_sink.text(3, "ACAD_MLINESTYLE");
        m_sink.handle(350, h.mlineStyleDictionary);
        beginDictionary(h.groupDictionary, h.rootDictionary);
        beginDictionary(h.mlineStyleDictionary, h.rootDictionary);
        m_sink.text(3, "Standard");
        m_sink.handle(350, h.mlineStyle);

        // One line on the vertices, as the drawing's multilines are drawn.
        m_sink.text(0, "MLINESTYLE");
        m_sink.handle(5, h.mlineStyle);
        m_sink.handle(330, h.mlineStyleDictionary);
        m_out.subclass("AcDbMlineStyle");
        m_sink.text(2, "Standard");
        m_sink.integer(70, 0);
        m_sink.text(3, "");
        m_sink.integer(62, 256);
        m_sink.real(51, 90.0);
        m_sink.real(52, 90.0);
        m_sink.integer(71, 1);
        m_sink.real(49, 0.0);
        m_sink.integer(62, 256);
        m_sink.text(6, "BYLAYER");
        m_sink.text(0, "ENDSEC");
    }

    void beginDictionary(OdUInt64 handle, OdUInt64 owner)
    {
        m_sink.text(0, "DICTIONARY");
        m_sink.handle(5, handle);
        m_sink.handle(330, owner);
        m_out.subclass("AcDbDictionary");
        m_sink.integer(281, 1);
    }

    const OdDbDatabase& m_database;
    TagSink& m_sink;
    EntityWriter m_out;
    std::vector<OdDbObjectId> m_blocks;
    ExtraHandles m_handles{};
    OdGeExtents3d m_extents;
    OdUInt64 m_handseed = 0;
};
} // namespace

void WriteDocument(const OdDbDatabase& database, TagSink& sink, WriteReport& report)
{
    DocumentWriter(database, sink, report).write();
}
} // namespace dxf::detail
