#include "kept/KeptDrawing.h"

#include "drawing/DbObject.h"
#include "kept/KeptRecordWriter.h"
#include "kept/RaisedRecords.h"

namespace dxf::detail
{
namespace
{
// The first version with UTF-8 text, and the one that older files are raised to.
constexpr std::string_view kFirstUtf8Version = "AC1021";
constexpr std::string_view kRaisedVersion = "AC1015";

bool IsVersion(std::string_view text)
{
    return text.size() == 6 && text.substr(0, 2) == "AC";
}
} // namespace

KeptDrawing* KeptDrawing::of(const OdDbDatabase& database)
{
    return dynamic_cast<KeptDrawing*>(database.fileData());
}

void KeptDrawing::keepObject(OdUInt64 handle, OdUInt64 fileHandle, Span record, Span trailer,
                             bool trailerModelled)
{
    if (handle >= m_objects.size())
        m_objects.resize(handle + 1);
    ObjectRecord& object = m_objects[handle];
    object.fileHandle = fileHandle;
    object.record = record;
    object.trailer = trailer;
    object.trailerModelled = trailerModelled;
    noteFileHandle(fileHandle);
}

void KeptDrawing::noteModelledCodes(std::string_view type, const GroupCodeSet& codes)
{
    // Few types, and records of one type come together: the last one first.
    for (auto it = m_modelledCodes.rbegin(); it != m_modelledCodes.rend(); ++it)
        if (it->first == type)
        {
            it->second |= codes;
            return;
        }
    m_modelledCodes.emplace_back(std::string(type), codes);
}

const GroupCodeSet* KeptDrawing::modelledCodes(std::string_view type) const
{
    for (const auto& [name, codes] : m_modelledCodes)
        if (name == type)
            return &codes;
    return nullptr;
}

bool KeptDrawing::finishReading(OdDbDatabase& database)
{
    // Handles are 64 bits and never wrap round. New ones start at the file's seed, or right
    // after its largest handle when the seed lies so high that what a drawing can add (far
    // fewer objects than this) might not fit below the end of the range.
    constexpr OdUInt64 kRoom = OdUInt64(1) << 32;
    constexpr OdUInt64 kLastStart = ~OdUInt64(0) - kRoom;
    if (m_largestFileHandle >= kLastStart)
        return false;
    OdUInt64 next = m_largestFileHandle + 1;
    if (m_givenSeed > next)
    {
        if (m_givenSeed <= kLastStart)
            next = m_givenSeed;
        else
            m_seedPassedOver = true;
    }
    m_objects.resize(database.handseed().value());
    for (std::size_t handle = 1; handle < m_objects.size(); ++handle)
        if (m_objects[handle].fileHandle == 0)
            m_objects[handle].fileHandle = next++;
    m_newHandles = next;
    database.addReactor(this);
    return true;
}

bool KeptDrawing::isRaised() const
{
    // R13 and R14 files have the structure of R2000 and are saved as R2000; older ones have no
    // subclass markers, owners or objects.
    return !IsVersion(version) || version < "AC1012";
}

void KeptDrawing::finishBlockEnds()
{
    for (auto& [block, ends] : blockEnds)
    {
        ends.asRead = !ends.begin.empty() && !ends.end.empty();
        SplitPairs(text(ends.begin), ends.beginTags);
        SplitPairs(text(ends.end), ends.endTags);
        ends.beginHandle = recordHandle(ends.beginTags);
        ends.endHandle = recordHandle(ends.endTags);
        for (const Tag& tag : ends.beginTags)
            if (tag.code == 70)
            {
                ends.flags = IntegerOr(tag, 0);
                break;
            }
    }
}

std::string KeptDrawing::savedVersion() const
{
    if (!IsVersion(version) || version < kRaisedVersion)
        return std::string(kRaisedVersion);
    return version;
}

TextEncoding KeptDrawing::textEncoding() const
{
    if (savedVersion() >= kFirstUtf8Version)
        return TextEncoding::kUtf8;
    if (codePage.empty() || codePage == "ANSI_1252")
        return TextEncoding::kWindows1252;
    return TextEncoding::kAscii;
}

KeptDrawing::KeptObject& KeptDrawing::keptObject(OdUInt64 handle)
{
    if (handle >= m_objects.size())
        m_objects.resize(handle + 1);
    ObjectRecord& object = m_objects[handle];
    if (object.kept == 0)
    {
        m_keptObjects.emplace_back();
        object.kept = static_cast<std::uint32_t>(m_keptObjects.size());
    }
    return m_keptObjects[object.kept - 1];
}

OdUInt64 KeptDrawing::recordHandle(const std::vector<Tag>& record) const
{
    if (record.empty())
        return 0;
    const int code = HandleCodeOf(record.front().value);
    for (std::size_t i = 1; i < record.size(); ++i)
        if (record[i].code == code)
            return isRepeatedHandle(record[i]) ? 0 : HandleOr(record[i], 0);
    return 0;
}

const Span* KeptDrawing::originalRecord(OdUInt64 handle) const
{
    if (handle >= m_objects.size() || m_objects[handle].record.empty())
        return nullptr;
    return &m_objects[handle].record;
}

const Span* KeptDrawing::trailer(OdUInt64 handle) const
{
    if (handle >= m_objects.size() || m_objects[handle].trailer.empty())
        return nullptr;
    return &m_objects[handle].trailer;
}

void KeptDrawing::objectOpenedForModify(const OdDbDatabase*, const OdDbObject* object)
{
    m_changedSinceOpening = true;
    const OdUInt64 handle = object->getDbHandle().value();
    if (handle < m_objects.size())
        m_objects[handle].changed = true;
}
} // namespace dxf::detail
