#pragma once
// What entity writers write with: the sink, handles for the records that the drawing does not
// hold as objects (SEQEND), the owner of the entities being written, and names as the file
// spells them.
#include <string>
#include <string_view>
#include <unordered_map>

#include "drawing/DbEntity.h"
#include "dxf/DxfReports.h"
#include "dxf/TagSink.h"
#include "tags/TextCodec.h"

namespace dxf::detail
{
class Ocs;
class FileContent;

class EntityWriter
{
public:
    EntityWriter(TagSink& sink, WriteReport& report, OdUInt64 firstFreeHandle);

    TagSink& sink() { return *m_sink; }
    // Sends what is written to another sink until the returned previous sink is set back.
    TagSink* redirect(TagSink& sink)
    {
        TagSink* previous = m_sink;
        m_sink = &sink;
        return previous;
    }
    WriteReport& report() { return m_report; }

    // A handle no object of the drawing has, in the file's numbering.
    OdUInt64 newHandle() { return m_nextHandle++; }
    OdUInt64 nextHandle() const { return m_nextHandle; }
    void setNextHandle(OdUInt64 handle) { m_nextHandle = handle; }

    // The handle in the file of the object with that handle in the drawing, as the file's content
    // numbers them (a drawing opened from a file keeps the file's handles); the drawing's own
    // without one.
    void setContent(const FileContent* content) { m_content = content; }
    OdUInt64 fileHandle(OdUInt64 handle) const { return m_content ? contentFileHandle(handle) : handle; }

    void setTextEncoding(TextEncoding encoding) { m_encoding = encoding; }
    std::string encode(const OdString& value) const { return EncodeText(value.str(), m_encoding); }

    // The block record that owns the entities now written (its handle in the drawing), and
    // whether it is paper space.
    void setOwner(OdUInt64 blockHandle, bool paperSpace);
    OdUInt64 owner() const { return m_owner; }
    OdUInt64 mlineStyleHandle() const { return m_mlineStyle; }
    void setMlineStyleHandle(OdUInt64 handle) { m_mlineStyle = handle; }

    // The opening of an entity record: type, handle, owner and the AcDbEntity group (paper
    // space, layer, line type, colour, line weight). owner: the handle in the drawing; 0 means
    // the current block.
    void beginEntity(std::string_view type, const OdDbEntity& entity, OdUInt64 owner = 0);
    // The same for a record the drawing holds no object for (SEQEND), with the properties of
    // the entity it closes; handle in the file's numbering, owner in the drawing's.
    void beginRecord(std::string_view type, OdUInt64 handle, OdUInt64 owner, const OdDbEntity& propertiesOf);

    void text(int code, const OdString& value);
    void subclass(const char* name) { m_sink->text(100, name); }
    void point(int code, const OdGePoint3d& p) { m_sink->point(code, p.x, p.y, p.z); }
    void vector(int code, const OdGeVector3d& v) { m_sink->point(code, v.x, v.y, v.z); }
    // The extrusion direction, left out for the world z axis.
    void extrusion(const OdGeVector3d& normal);
    // Radians of the drawing as degrees of the file.
    void angle(int code, double radians);

    // A name of a symbol table record as the file spells it; cached, as every entity names one.
    const std::string& recordName(const OdDbObjectId& id);

private:
    void writeProperties(const OdDbEntity& entity);
    OdUInt64 contentFileHandle(OdUInt64 handle) const;

    TagSink* m_sink;
    WriteReport& m_report;
    OdUInt64 m_nextHandle;
    OdUInt64 m_owner = 0;
    OdUInt64 m_mlineStyle = 0;
    bool m_paperSpace = false;
    const FileContent* m_content = nullptr;
    TextEncoding m_encoding = TextEncoding::kWindows1252;
    std::unordered_map<OdDbStub*, std::string> m_names;
};
} // namespace dxf::detail
