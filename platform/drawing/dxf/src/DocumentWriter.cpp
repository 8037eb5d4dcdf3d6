#include "DocumentWriter.h"

#include <algorithm>
#include <cassert>
#include <unordered_set>
#include <vector>

#include "BlockEnds.h"
#include "DrawingExtents.h"
#include "EntityKinds.h"
#include "HeaderVariables.h"
#include "KeptDrawing.h"
#include "KeptRecordWriter.h"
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

bool EndsWithSequence(const OdRxClass* rxClass)
{
    return rxClass == OdDb2dPolyline::desc() || rxClass == OdDb3dPolyline::desc() ||
           rxClass == OdDbPolyFaceMesh::desc() || rxClass == OdDbPolygonMesh::desc();
}

class DocumentWriter
{
public:
    DocumentWriter(const OdDbDatabase& database, TagSink& sink, WriteReport& report)
        : m_database(database), m_sink(sink), m_out(sink, report, database.handseed().value()),
          m_kept(KeptDrawing::of(database))
    {
        if (m_kept)
        {
            m_out.setKeptDrawing(m_kept);
            m_out.setTextEncoding(m_kept->textEncoding());
            m_out.setNextHandle(m_out.fileHandle(database.handseed().value()));
        }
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
        if (m_kept)
            WriteKeptText(m_kept->text(m_kept->classes), m_sink);
        m_sink.text(0, "ENDSEC");
        WriteSymbolTables(m_database, m_handles.tables, m_extents, m_kept, m_out);
        writeBlocks();
        writeEntities();
        writeObjects();
        if (m_kept)
            for (const KeptSection& section : m_kept->otherSections)
            {
                m_sink.text(0, "SECTION");
                m_sink.text(2, section.name);
                WriteKeptText(m_kept->text(section.records), m_sink);
                m_sink.text(0, "ENDSEC");
            }
        m_sink.text(0, "EOF");
        assert(m_out.nextHandle() <= m_handseed);
    }

private:
    // $HANDSEED comes first in the file and must lie above every handle, the SEQEND records'
    // too, so those are counted before anything is written.
    void allocateHandles()
    {
        ExtraHandles& h = m_handles;
        if (keepsObjects())
            m_out.setMlineStyleHandle(m_kept->mlineStyle);
        else
        {
            h.rootDictionary = m_out.newHandle();
            h.groupDictionary = m_out.newHandle();
            h.mlineStyleDictionary = m_out.newHandle();
            h.mlineStyle = m_out.newHandle();
            m_out.setMlineStyleHandle(h.mlineStyle);
        }
        AllocateTableHandles(h.tables, m_kept, m_out);
        // BLOCK and ENDBLK of each block, SEQEND of each sequence; those the kept records take.
        OdUInt64 later = 0;
        for (const OdDbObjectId& blockId : m_blocks)
        {
            OdDbBlockTableRecordPtr block = blockId.safeOpenObject();
            if (!keptBlockEnds(blockId))
                later += 2;
            for (const OdDbObjectId& id : block->entityIds())
                if (!id.isErased() && EndsWithSequence(id.objectClass()) &&
                    !(m_kept && m_kept->unchangedRecord(id.getHandle().value())))
                    ++later;
        }
        if (m_kept)
            later += m_kept->handlesOnSaving;
        // Tables the file lacked, made for records that stood outside any table.
        if (m_kept)
            for (const KeptTable& table : m_kept->tables)
                if (!table.modelled && table.head.empty() && table.ownerOfStrays == 0)
                    ++later;
        m_handseed = m_out.nextHandle() + later;
        // A file's seed may lie above all its handles; it stays.
        if (m_kept)
            m_handseed = std::max(m_handseed, m_kept->fileHandle(m_database.handseed().value()) + later);
    }

    // The OBJECTS section of the file the drawing was opened from is written back.
    bool keepsObjects() const { return m_kept && m_kept->hasObjects; }

    // A record as `write` writes it, merged with what the file's record held beyond it (a BLOCK or
    // ENDBLK record written anew: its extended data and group codes the writer does not write).
    template <class Write> void writeWithKept(const std::vector<Tag>* original, Write write)
    {
        if (!original || original->empty())
        {
            write();
            return;
        }
        TagCollector collected;
        TagSink* previous = m_out.redirect(collected);
        write();
        m_out.redirect(*previous);
        WriteMerged(collected.tags(), *original, nullptr, m_sink);
    }

    // The BLOCK and ENDBLK records of a block as the file held them, or null.
    const KeptBlockEnds* keptBlockEnds(const OdDbObjectId& blockId) const
    {
        const KeptBlockEnds* ends = blockEndsOf(blockId);
        return ends && ends->asRead ? ends : nullptr;
    }
    // What the file held of a block's BLOCK and ENDBLK records, or null.
    const KeptBlockEnds* blockEndsOf(const OdDbObjectId& blockId) const
    {
        if (!m_kept)
            return nullptr;
        auto found = m_kept->blockEnds.find(blockId.getHandle().value());
        return found == m_kept->blockEnds.end() ? nullptr : &found->second;
    }

    void writeHeader()
    {
        m_sink.text(0, "SECTION");
        m_sink.text(2, "HEADER");
        m_sink.text(9, "$ACADVER");
        m_sink.text(1, m_kept ? m_kept->savedVersion() : std::string("AC1015"));
        m_sink.text(9, "$DWGCODEPAGE");
        // The code page of the file's bytes: ours, or the one of the file whose text is kept.
        m_sink.text(3, m_kept && !m_kept->codePage.empty() ? m_kept->codePage : std::string(kFileCodePage));
        m_sink.text(9, "$HANDSEED");
        m_sink.handle(5, m_handseed);
        // Readers that honour the extents show the drawing whole at once. No entity: the
        // conventional values of an empty drawing, the box turned inside out.
        constexpr double kNone = 1.0e20;
        const bool empty = !m_extents.isValidExtents();
        const KeptHeaderVariable* keptMin = keptVariable("EXTMIN");
        const KeptHeaderVariable* keptMax = keptVariable("EXTMAX");
        if (keptMin && keptMax && !m_kept->changedSinceOpening())
        {
            // A drawing saved as it was opened keeps its file's extents to the last digit.
            m_sink.text(9, "$EXTMIN");
            WriteKeptText(m_kept->text(keptMin->values), m_sink);
            m_sink.text(9, "$EXTMAX");
            WriteKeptText(m_kept->text(keptMax->values), m_sink);
        }
        else
        {
            m_sink.text(9, "$EXTMIN");
            m_out.point(10, empty ? OdGePoint3d(kNone, kNone, kNone) : m_extents.minPoint());
            m_sink.text(9, "$EXTMAX");
            m_out.point(10, empty ? OdGePoint3d(-kNone, -kNone, -kNone) : m_extents.maxPoint());
        }
        if (m_kept)
            writeKeptHeader();
        else
            WriteHeaderVariables(m_database, m_out);
        m_sink.text(0, "ENDSEC");
    }

    const KeptHeaderVariable* keptVariable(const char* name) const
    {
        if (m_kept)
            for (const KeptHeaderVariable& variable : m_kept->header)
                if (variable.name == name)
                    return &variable;
        return nullptr;
    }

    // The file's variables in the file's order, those of the drawing with the drawing's value
    // where it changed; then the drawing's variables the file lacked.
    void writeKeptHeader()
    {
        std::unordered_set<std::string> written = {"ACADVER", "DWGCODEPAGE", "HANDSEED", "EXTMIN", "EXTMAX"};
        for (const KeptHeaderVariable& variable : m_kept->header)
        {
            if (!written.insert(variable.name).second)
                continue;
            if (variable.known)
            {
                TagCollector now;
                TagSink* previous = m_out.redirect(now);
                WriteHeaderVariable(m_database, variable.name, m_out);
                m_out.redirect(*previous);
                if (now.fileText() != variable.valueAtOpening)
                {
                    for (const TagCollector::Tag& tag : now.tags())
                        m_sink.put(tag.code, tag.value);
                    continue;
                }
            }
            m_sink.text(9, "$" + variable.name);
            WriteKeptText(m_kept->text(variable.values), m_sink);
        }
        for (const OdString& wideName : m_database.sysVarNames())
        {
            const std::string name = framework::ToUtf8(wideName.str());
            if (!written.insert(name).second)
                continue;
            TagCollector now;
            TagSink* previous = m_out.redirect(now);
            WriteHeaderVariable(m_database, name, m_out);
            m_out.redirect(*previous);
            if (!absentAndUnchanged(name, now.fileText()))
                for (const TagCollector::Tag& tag : now.tags())
                    m_sink.put(tag.code, tag.value);
        }
    }

    bool absentAndUnchanged(const std::string& name, const std::string& value) const
    {
        for (const auto& [absent, atOpening] : m_kept->absentUnits)
            if (absent == name)
                return value == atOpening;
        return false;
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
            if (const KeptBlockEnds* ends = keptBlockEnds(blockId))
            {
                WriteKeptText(m_kept->text(ends->begin), m_sink);
                if (!layout)
                    writeEntitiesOf(*block);
                WriteKeptText(m_kept->text(ends->end), m_sink);
                continue;
            }
            // The handles the file gave the records, else new ones as they are written.
            const KeptBlockEnds* ends = blockEndsOf(blockId);
            writeWithKept(ends ? &ends->beginTags : nullptr,
                          [&]
                          {
                              const OdUInt64 own = ends ? ends->beginHandle : 0;
                              WriteBlockBegin(*block, own != 0 ? own : m_out.newHandle(),
                                              ends ? ends->flags : 0, layout, paperSpace, m_out);
                          });
            // Model space and paper space hold their entities in the ENTITIES section.
            if (!layout)
                writeEntitiesOf(*block);
            writeWithKept(ends ? &ends->endTags : nullptr,
                          [&]
                          {
                              const OdUInt64 own = ends ? ends->endHandle : 0;
                              WriteBlockEnd(own != 0 ? own : m_out.newHandle(), paperSpace, m_out);
                          });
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
        const std::vector<KeptRecord>* unmodelled = nullptr;
        if (m_kept)
        {
            auto found = m_kept->unmodelledEntities.find(block.getDbHandle().value());
            if (found != m_kept->unmodelledEntities.end())
                unmodelled = &found->second;
        }
        std::size_t next = 0;
        // Entities the drawing does not model stand where the file held them.
        auto writeUnmodelledBefore = [&](std::size_t position)
        {
            for (; unmodelled && next < unmodelled->size() && (*unmodelled)[next].position <= position;
                 ++next)
                WriteKeptRecords((*unmodelled)[next].records, m_out.owner(), true, *m_kept, m_out);
        };
        const OdDbObjectIdVector& ids = block.entityIds();
        for (std::size_t index = 0; index < ids.size(); ++index)
        {
            writeUnmodelledBefore(index);
            writeEntity(ids[index]);
        }
        writeUnmodelledBefore(static_cast<std::size_t>(-1));
    }

    void writeEntity(const OdDbObjectId& id)
    {
        WriteReport& report = m_out.report();
        {
            if (id.isErased())
                return;
            OdDbObjectPtr object = id.safeOpenObject();
            const auto& entity = static_cast<const OdDbEntity&>(*object);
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
                if (!m_kept || !WriteKeptObject(id.getHandle().value(), m_out.owner(), *m_kept, m_out,
                                                [&] { kind->write(entity, m_out); }))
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
        if (keepsObjects())
        {
            WriteKeptText(m_kept->text(m_kept->objects), m_sink);
            m_sink.text(0, "ENDSEC");
            return;
        }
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
    const KeptDrawing* m_kept;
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
