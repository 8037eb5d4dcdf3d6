/*
 * Writes the parts that every entity and table record shares: the opening tags of each record, its
 * AcDbEntity group, encoded text, angles and extrusion directions. Handles given in the drawing's
 * numbering pass through fileHandle, which maps them with the content set by setContent. The owner
 * set by setOwner is stored already mapped, so beginEntity uses it as it is. Record names are
 * looked up once per object stub and then served from m_names.
 */
#include "write/EntityWriter.h"

#include "drawing/DbSymbolTable.h"
#include "entities/Angles.h"
#include "entities/Ocs.h"
#include "tags/TextCodec.h"
#include "write/FileContent.h"

namespace dxf::detail
{
EntityWriter::EntityWriter(TagSink& sink, WriteReport& report, OdUInt64 firstFreeHandle)
    : m_sink(&sink), m_report(report), m_nextHandle(firstFreeHandle)
{
}

OdUInt64 EntityWriter::contentFileHandle(OdUInt64 handle) const
{
    // Defined here rather than inline in the header, because the header only forward-declares
    // FileContent and this file sees the whole type.
    return m_content->fileHandle(handle);
}

void EntityWriter::setOwner(OdUInt64 blockHandle, bool paperSpace)
{
    // Kept in the file's numbering, so each later beginEntity that uses the current block needs no
    // second mapping.
    m_owner = fileHandle(blockHandle);
    m_paperSpace = paperSpace;
}

void EntityWriter::beginEntity(std::string_view type, const OdDbEntity& entity, OdUInt64 owner)
{
    m_sink->text(0, type);
    m_sink->handle(5, fileHandle(entity.getDbHandle().value()));
    // A nonzero owner is a drawing handle and is mapped here; zero takes the current block's
    // handle, which is already mapped.
    m_sink->handle(330, owner != 0 ? fileHandle(owner) : m_owner);
    writeProperties(entity);
}

void EntityWriter::beginRecord(std::string_view type, OdUInt64 handle, OdUInt64 owner,
                               const OdDbEntity& propertiesOf)
{
    m_sink->text(0, type);
    // The record's own handle is written unmapped because the caller gives it in the file's
    // numbering; only the owner is mapped.
    m_sink->handle(5, handle);
    m_sink->handle(330, fileHandle(owner));
    writeProperties(propertiesOf);
}

void EntityWriter::writeProperties(const OdDbEntity& entity)
{
    subclass("AcDbEntity");
    if (m_paperSpace)
        m_sink->integer(67, 1);
    // Erased records are not written: an entity that names one takes the default.
    const OdDbObjectId layer = entity.layerId();
    m_sink->text(8, layer.isNull() || layer.isErased() ? std::string_view("0")
                                                       : std::string_view(recordName(layer)));
    const OdDbObjectId linetype = entity.linetypeId();
    if (!linetype.isNull() && !linetype.isErased())
        m_sink->text(6, recordName(linetype));
    const OdCmEntityColor color = entity.entityColor();
    switch (color.colorMethod())
    {
    case OdCmEntityColor::kByLayer:
        break;
    // By block is written as index 0, while by layer writes no group 62 at all.
    case OdCmEntityColor::kByBlock:
        m_sink->integer(62, 0);
        break;
    case OdCmEntityColor::kByColor:
        m_sink->integer(62, color.colorIndex());
        // The true colour packs red, green and blue into one integer: red 255, green 128 and blue
        // 0 give 16711680 + 32768 + 0 = 16744448.
        m_sink->integer(420, static_cast<long long>(color.red()) << 16 |
                                 static_cast<long long>(color.green()) << 8 | color.blue());
        break;
    // Any other method writes only the index, with no true colour.
    default:
        m_sink->integer(62, color.colorIndex());
        break;
    }
    // The weight is written only when it is not by layer.
    if (entity.lineWeight() != OdDb::kLnWtByLayer)
        m_sink->integer(370, entity.lineWeight());
}

void EntityWriter::text(int code, const OdString& value)
{
    std::string encoded;
    EncodeText(value.str(), encoded, m_encoding);
    m_sink->text(code, encoded);
}

void EntityWriter::extrusion(const OdGeVector3d& normal)
{
    if (!IsWorldZ(normal))
        vector(210, normal);
}

void EntityWriter::angle(int code, double radians)
{
    m_sink->real(code, DegreesForFile(radians));
}

const std::string& EntityWriter::recordName(const OdDbObjectId& id)
{
    // The key is the object's stub, so different ids of the same object share one cache entry.
    auto found = m_names.find(id.stub());
    if (found != m_names.end())
        return found->second;
    std::string name;
    // An object that is not a symbol table record gets an empty name, which is cached too, so it
    // is never reopened.
    if (OdDbSymbolTableRecordPtr record = OdDbSymbolTableRecord::cast(id.openObject(OdDb::kForRead, true)))
        name = EncodeText(record->getName().str(), m_encoding);
    return m_names.emplace(id.stub(), std::move(name)).first->second;
}
} // namespace dxf::detail
