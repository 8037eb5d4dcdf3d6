#pragma once
// What entity readers read with: the new drawing, names resolved to its records, text decoding,
// and the report of what was skipped.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "drawing/DbDatabase.h"
#include "drawing/DbEntity.h"
#include "dxf/DxfReports.h"
#include "read/EntityRecord.h"
#include "tags/TextCodec.h"

namespace dxf::detail
{
class ReadContext
{
public:
    ReadContext(OdDbDatabase& database, ReadReport& report);

    OdDbDatabase& database() { return m_database; }
    ReadReport& report() { return m_report; }

    // The code page comes with the header; until then Windows-1252.
    void setTextDecoder(std::unique_ptr<TextDecoder> decoder) { m_decoder = std::move(decoder); }
    OdString text(std::string_view value) const { return m_decoder->decode(value); }
    OdString text(const Tag* tag) const { return tag ? text(tag->value) : OdString(); }
    // A name for a message: its start only when it is long, so that a damaged file's name of
    // megabytes does not fill memory and the user's screen.
    OdString shown(std::string_view name) const;
    // A record name is at most 255 characters (each at most one \M+nXXXX escape): a longer
    // value is none, and is not decoded or copied to be looked up.
    static bool mayBeName(std::string_view name) { return name.size() <= 255 * 8; }

    // The layer of that name; a layer the file did not list is made with the defaults (as
    // other programs do), a name the drawing cannot hold gives layer "0".
    OdDbObjectId layerId(std::string_view name);
    // The line type or text style of that name, or the null id (the entity keeps its default).
    OdDbObjectId linetypeId(std::string_view name);
    OdDbObjectId textStyleId(std::string_view name);
    // The block of that name; a block not defined yet is made empty and filled when its
    // definition comes. The null id for a name the drawing cannot hold.
    OdDbObjectId blockId(std::string_view name);
    // Blocks made for a reference and never defined.
    std::vector<OdString> undefinedBlocks() const;
    void blockDefined(const OdDbObjectId& id);

    // Layer, line type, colour and line weight of the record (groups 8, 6, 62, 420, 370).
    // doSubents stays false: vertices bring their own.
    void applyProperties(OdDbEntity& entity, const EntityRecord& record);

    // Counts an entity left out, and keeps the first findings for the user. While an entity
    // that the file's text can keep is read, the reason is only noted (pendingSkip): the
    // reader decides whether the entity is lost.
    void skip(const std::string& reason, std::size_t line, const OdString& detail = OdString());
    void setKeeping(bool keeping)
    {
        m_keeping = keeping;
        m_pendingSkip.clear();
        m_pendingDetail = OdString();
    }
    const std::string& pendingSkip() const { return m_pendingSkip; }
    const OdString& pendingDetail() const { return m_pendingDetail; }
    void warn(std::size_t line, const OdString& text);
    // A finding about the whole file, made once at its end: kept however many came before.
    void summarize(std::size_t line, const OdString& text);

private:
    OdDbObjectId lookUp(std::map<std::string, OdDbObjectId, std::less<>>& cache, const OdDbObjectId& tableId,
                        std::string_view name);

    OdDbDatabase& m_database;
    ReadReport& m_report;
    std::unique_ptr<TextDecoder> m_decoder;
    std::map<std::string, OdDbObjectId, std::less<>> m_layers;
    std::map<std::string, OdDbObjectId, std::less<>> m_linetypes;
    std::map<std::string, OdDbObjectId, std::less<>> m_styles;
    std::map<std::string, OdDbObjectId, std::less<>> m_blocks;
    std::map<OdDbObjectId, bool> m_blockDefined;
    bool m_keeping = false;
    std::string m_pendingSkip;
    OdString m_pendingDetail;
    std::string m_lastLayerName;
    OdDbObjectId m_lastLayer;
};
} // namespace dxf::detail
