/*
 * Collects the handle of each record as it is read and counts handles that are zero or no number.
 * In a raised file, it turns a repeated handle into 0 so that the later record gets a new one. The
 * list is sorted once, on the first claim or tell; after that, claim inserts in order. tell counts
 * handles that appear more than once, reports both tallies and frees the list. So take and note
 * belong before claim and tell.
 */
#include "read/FileHandles.h"

#include <algorithm>
#include <cstdio>

#include "framework/TextEncoding.h"
#include "kept/RaisedRecords.h"

namespace dxf::detail
{
std::string HandleText(OdUInt64 handle)
{
    char hex[17];
    // Seventeen characters hold the sixteen hex digits of a 64-bit value and the terminating null.
    std::snprintf(hex, sizeof hex, "%llX", static_cast<unsigned long long>(handle));
    return hex;
}

OdUInt64 FileHandles::ownOf(const EntityRecord& record) const
{
    const Tag* handle = record.find(HandleCodeOf(record.type));
    // A handle that take marked as repeated reads as none here too. ownOf adds nothing to the
    // list.
    if (!handle || m_kept.isRepeatedHandle(*handle))
        return 0;
    try
    {
        return HandleOf(*handle);
    }
    catch (const FormatError&)
    {
        return 0;
    }
}

OdUInt64 FileHandles::take(const EntityRecord& record)
{
    const Tag* tag = record.find(HandleCodeOf(record.type));
    if (!tag)
        return 0;
    // The fallback 0 makes a handle that is no number look like a zero one; only non-zero handles
    // go into the list.
    const OdUInt64 handle = HandleOr(*tag, 0);
    if (handle != 0)
    {
        m_handles.push_back(handle);
        // Raised to R2000, which allows no handle twice: a later record gets a new one.
        if (m_kept.isRaised() && !m_raisedHandles.insert(handle).second)
        {
            m_kept.noteRepeatedHandle(*tag);
            return 0;
        }
    }
    else if (m_invalidHandles++ == 0)
        m_firstInvalidHandle = OdString(L"line ") + std::to_wstring(tag->line + 1).c_str() + L": \"" +
                               framework::FromUtf8(tag->value.substr(0, 20)) + L"\"";
    return handle;
}

void FileHandles::note(const EntityRecord& record)
{
    const OdUInt64 handle = take(record);
    m_kept.noteFileHandle(handle);
    if (handle == 0)
        ++m_kept.recordsWithoutHandle;
}

void FileHandles::sortOnce()
{
    if (!m_sorted)
        std::sort(m_handles.begin(), m_handles.end());
    m_sorted = true;
}

bool FileHandles::claim(OdUInt64 handle)
{
    sortOnce();
    // The sorted list allows a binary search; inserting at upper_bound keeps it sorted for the
    // next claim.
    if (std::binary_search(m_handles.begin(), m_handles.end(), handle))
        return false;
    m_handles.insert(std::upper_bound(m_handles.begin(), m_handles.end(), handle), handle);
    return true;
}

void FileHandles::tell(ReadContext& context)
{
    sortOnce();
    std::size_t repeated = 0;
    OdUInt64 first = 0;
    // Counts each handle given more than once, not each extra record. In 3, 5, 5, 5, 7, the 5 at
    // index 2 counts because index 0 differs; the 5 at index 3 does not, since index 1 also holds
    // 5. So repeated is 1 and first is 5, the lowest repeated handle.
    for (std::size_t i = 1; i < m_handles.size(); ++i)
        if (m_handles[i] == m_handles[i - 1] && (i < 2 || m_handles[i - 2] != m_handles[i]))
            if (repeated++ == 0)
                first = m_handles[i];
    // Swapping with an empty vector frees the storage, not just the elements.
    std::vector<OdUInt64>().swap(m_handles);
    if (repeated > 0)
        context.summarize(0, OdString(std::to_wstring(repeated).c_str()) +
                                 (repeated == 1 ? L" handle is" : L" handles are") +
                                 L" given to more than one record (the first: " +
                                 framework::FromUtf8(HandleText(first)) +
                                 (m_kept.isRaised() ? L"); the later records get new ones"
                                                    : L"); kept as the file holds them"));
    if (m_invalidHandles > 0)
        context.summarize(0, OdString(std::to_wstring(m_invalidHandles).c_str()) +
                                 (m_invalidHandles == 1 ? L" record has" : L" records have") +
                                 L" a handle that is zero or no number (the first at " +
                                 m_firstInvalidHandle + L"); kept as the file holds them");
}
} // namespace dxf::detail
