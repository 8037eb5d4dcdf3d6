/*
 * Hands out the tag reader's records in order; a record taken by peekType is held and served first
 * by next, so look-ahead loses none.
 */
#include "read/RecordStream.h"

#include <utility>

namespace dxf::detail
{
bool RecordStream::next(EntityRecord& record)
{
    if (m_hasPending)
    {
        std::swap(record, m_pending);
        m_hasPending = false;
        return true;
    }
    return ReadRecord(m_reader, record);
}

std::string_view RecordStream::peekType()
{
    if (!m_hasPending)
        m_hasPending = ReadRecord(m_reader, m_pending);
    return m_hasPending ? m_pending.type : std::string_view();
}
} // namespace dxf::detail
