/*
 * Resolves the names an entity gives to object ids in the drawing's tables. It creates layers and
 * blocks that the file names but has not made, and gathers warnings and skip counts into the
 * report. Lookups are cached by the name's bytes, so each name is looked up in a table once,
 * whether it was found or not. layerId also remembers the last layer it returned. Blocks made here
 * count as undefined until blockDefined is called for them, and undefinedBlocks lists those left.
 * Names become text through a decoder built for "ANSI_1252".
 */
#include "read/ReadContext.h"

#include "drawing/DbBlockTable.h"
#include "drawing/DbLayerTable.h"
#include "drawing/DbLinetypeTable.h"
#include "drawing/OdError.h"

namespace dxf::detail
{
namespace
{
// Enough for the user to see what kind of trouble the file has.
constexpr std::size_t kMaxWarnings = 50;

// Only ASCII letters are folded; any other byte must match exactly.
bool EqualsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z')
            x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z')
            y = static_cast<char>(y - 'a' + 'A');
        if (x != y)
            return false;
    }
    return true;
}
} // namespace

ReadContext::ReadContext(OdDbDatabase& database, ReadReport& report)
    : m_database(database), m_report(report), m_decoder(std::make_unique<TextDecoder>("ANSI_1252", false))
{
}

OdString ReadContext::shown(std::string_view name) const
{
    constexpr std::size_t kShown = 40;
    if (name.size() <= kShown)
        return text(name);
    // Cut before a UTF-8 continuation byte, not in the middle of a character.
    std::size_t cut = kShown;
    // If the byte at 40 is a continuation byte, the cut steps back to that character's lead byte.
    // For example, with a two-byte character at bytes 39 and 40, cut becomes 39 and the shown
    // prefix ends with byte 38.
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
        --cut;
    return text(name.substr(0, cut)) + L"... (" + std::to_wstring(name.size()).c_str() + L" bytes)";
}

OdDbObjectId ReadContext::lookUp(std::map<std::string, OdDbObjectId, std::less<>>& cache,
                                 const OdDbObjectId& tableId, std::string_view name)
{
    // A name that cannot be a name gives null without touching the cache or the table.
    if (!mayBeName(name))
        return OdDbObjectId::kNull;
    auto found = cache.find(name);
    if (found != cache.end())
        return found->second;
    OdDbSymbolTablePtr table = tableId.safeOpenObject();
    const OdDbObjectId id = table->getAt(text(name));
    // A null id is cached too, so a missing name is looked up only once; layerId and blockId then
    // overwrite the entry with what they make.
    cache.emplace(std::string(name), id);
    return id;
}

OdDbObjectId ReadContext::layerId(std::string_view name)
{
    // Consecutive entities on one layer skip the map and the table.
    if (!m_lastLayer.isNull() && name == m_lastLayerName)
        return m_lastLayer;
    OdDbObjectId id;
    // An empty name means layer 0, and it is remembered as the last layer like any other.
    if (name.empty())
        id = m_database.getLayerZeroId();
    else if (!mayBeName(name))
    {
        // Not cached: the name stays in the file's text, not in copies.
        warn(0, OdString(L"layer \"") + shown(name) + L"\" cannot be made (" +
                    OdError(eInvalidSymbolTableName).description() + L"); its entities go to layer 0");
        return m_database.getLayerZeroId();
    }
    else
    {
        id = lookUp(m_layers, m_database.getLayerTableId(), name);
        if (id.isNull())
        {
            try
            {
                OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
                layer->setName(text(name));
                OdDbSymbolTablePtr table = m_database.getLayerTableId().safeOpenObject(OdDb::kForWrite);
                id = table->add(layer);
            }
            catch (const OdError& error)
            {
                warn(0, OdString(L"layer \"") + shown(name) + L"\" cannot be made (" + error.description() +
                            L"); its entities go to layer 0");
                id = m_database.getLayerZeroId();
            }
            // The entry is overwritten with the new layer, or with layer 0 after a failure. So a
            // failing name warns only once.
            m_layers[std::string(name)] = id;
        }
    }
    m_lastLayerName.assign(name);
    m_lastLayer = id;
    return id;
}

OdDbObjectId ReadContext::linetypeId(std::string_view name)
{
    // Empty and ByLayer, in any case, give null, and applyProperties then leaves the entity's
    // linetype as it is.
    if (name.empty() || EqualsNoCase(name, "ByLayer"))
        return OdDbObjectId::kNull;
    return lookUp(m_linetypes, m_database.getLinetypeTableId(), name);
}

OdDbObjectId ReadContext::textStyleId(std::string_view name)
{
    if (name.empty())
        return OdDbObjectId::kNull;
    return lookUp(m_styles, m_database.getTextStyleTableId(), name);
}

OdDbObjectId ReadContext::blockId(std::string_view name)
{
    if (name.empty())
        return OdDbObjectId::kNull;
    if (!mayBeName(name))
    {
        warn(0, OdString(L"block \"") + shown(name) + L"\" cannot be made: " +
                    OdError(eInvalidSymbolTableName).description());
        return OdDbObjectId::kNull;
    }
    auto found = m_blocks.find(name);
    if (found != m_blocks.end())
        return found->second;
    OdDbObjectId id = lookUp(m_blocks, m_database.getBlockTableId(), name);
    if (!id.isNull())
        return id;
    try
    {
        OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
        block->setName(text(name));
        OdDbSymbolTablePtr table = m_database.getBlockTableId().safeOpenObject(OdDb::kForWrite);
        id = table->add(block);
        // Only blocks made here are tracked; a block already in the table is taken as it stands.
        m_blockDefined[id] = false;
    }
    catch (const OdError& error)
    {
        warn(0, OdString(L"block \"") + shown(name) + L"\" cannot be made: " + error.description());
        id = OdDbObjectId::kNull;
    }
    // A failure is cached as null, so later references neither retry nor warn again.
    m_blocks[std::string(name)] = id;
    return id;
}

void ReadContext::blockDefined(const OdDbObjectId& id)
{
    m_blockDefined[id] = true;
}

std::vector<OdString> ReadContext::undefinedBlocks() const
{
    std::vector<OdString> names;
    // Blocks whose object does not open as a symbol table record are left out.
    for (const auto& [id, defined] : m_blockDefined)
        if (!defined)
            if (OdDbSymbolTableRecordPtr block = OdDbSymbolTableRecord::cast(id.openObject()))
                names.push_back(block->getName());
    return names;
}

void ReadContext::applyProperties(OdDbEntity& entity, const EntityRecord& record)
{
    const Tag* layer = nullptr;
    const Tag* linetype = nullptr;
    const Tag* colorIndex = nullptr;
    const Tag* trueColor = nullptr;
    const Tag* lineWeight = nullptr;
    // The codes count as asked even when the record lacks them.
    for (int code : {8, 6, 62, 420, 370})
        record.ask(code);
    for (const Tag& tag : record.tags)
    {
        switch (tag.code)
        {
        case 8:
            // The first pair of each code wins; later ones are ignored.
            layer = layer ? layer : &tag;
            break;
        case 6:
            linetype = linetype ? linetype : &tag;
            break;
        case 62:
            colorIndex = colorIndex ? colorIndex : &tag;
            break;
        case 420:
            trueColor = trueColor ? trueColor : &tag;
            break;
        case 370:
            lineWeight = lineWeight ? lineWeight : &tag;
            break;
        default:
            break;
        }
    }
    // With no layer pair, the entity goes to the layer named "0" through the same lookup.
    entity.setLayer(layerId(layer ? layer->value : std::string_view("0")), false);
    if (linetype)
    {
        const OdDbObjectId id = linetypeId(linetype->value);
        if (!id.isNull())
            entity.setLinetype(id, false);
    }
    if (trueColor)
    {
        // A true color outweighs the index. The value packs red, green and blue a byte each;
        // 16744448 (0xFF8000) gives 255, 128, 0, since each cast keeps the low 8 bits.
        const long long rgb = IntegerOf(*trueColor);
        entity.setColor(OdCmColor(OdCmEntityColor(static_cast<OdUInt8>(rgb >> 16),
                                                  static_cast<OdUInt8>(rgb >> 8), static_cast<OdUInt8>(rgb))),
                        false);
    }
    else if (colorIndex)
    {
        long long index = IntegerOf(*colorIndex);
        // A negative index marks a layer that is off; on an entity it means nothing more.
        if (index < 0)
            index = -index;
        if (index <= 256)
            entity.setColorIndex(static_cast<OdUInt16>(index), false);
    }
    if (lineWeight)
    {
        const long long weight = IntegerOf(*lineWeight);
        // Values outside -3 to 211 are ignored, leaving the entity's weight unchanged.
        if (weight >= -3 && weight <= 211)
            entity.setLineWeight(static_cast<OdDb::LineWeight>(weight), false);
    }
}

void ReadContext::skip(const std::string& reason, std::size_t line, const OdString& detail)
{
    // While m_keeping is set, the skip is held instead of counted, and a later skip replaces an
    // earlier one.
    if (m_keeping)
    {
        m_pendingSkip = reason;
        m_pendingDetail = detail;
        return;
    }
    // Every skip is counted by its reason; a warning follows only when there is detail.
    ++m_report.skipped[reason];
    // The count tells of the rest.
    if (!detail.isEmpty())
        warn(line, OdString(reason.c_str()) + L": " + detail);
}

void ReadContext::warn(std::size_t line, const OdString& text)
{
    // Entries added by summarize count toward the cap as well, but summarize itself always adds,
    // so end-of-read tallies still appear.
    if (m_report.warnings.size() >= kMaxWarnings)
        return;
    summarize(line, text);
}

void ReadContext::summarize(std::size_t line, const OdString& text)
{
    OdString entry;
    if (line > 0)
        entry.format(L"line %d: ", static_cast<int>(line));
    m_report.warnings.push_back(entry + text);
}
} // namespace dxf::detail
