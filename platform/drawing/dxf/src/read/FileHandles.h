#pragma once
// The handles of a file's records as they are read: noted so that new handles stay above them;
// given to more than one record (in a file raised to R2000, which allows no such thing, a later
// record gets a new one); zero or no number. The user hears of the last two once the file is read.
#include <string>
#include <unordered_set>
#include <vector>

#include "kept/KeptDrawing.h"
#include "read/EntityRecord.h"
#include "read/ReadContext.h"

namespace dxf::detail
{
// A handle as messages show it: upper-case hexadecimal digits.
std::string HandleText(OdUInt64 handle);

class FileHandles
{
public:
    explicit FileHandles(KeptDrawing& kept) : m_kept(kept) {}

    // The file's handle of a record (group 5, 105 for dimension styles): 0 for none, for one that
    // is no number, and for one that an earlier record of a raised file has.
    OdUInt64 ownOf(const EntityRecord& record) const;
    // The same, noted: a record whose handle saving writes as the file's own (or an object's).
    OdUInt64 take(const EntityRecord& record);
    // A record kept as the file held it: its handle noted, and counted when it has none it keeps.
    void note(const EntityRecord& record);

    // A handle that no record gives, taken by a table made for records outside it; false when a
    // record has it. Once the file is read.
    bool claim(OdUInt64 handle);
    // Tells of handles given twice, zero or no number; once the file is read and after claim.
    void tell(ReadContext& context);

private:
    void sortOnce();

    KeptDrawing& m_kept;
    std::vector<OdUInt64> m_handles;
    bool m_sorted = false;
    std::unordered_set<OdUInt64> m_raisedHandles;
    std::size_t m_invalidHandles = 0;
    OdString m_firstInvalidHandle;
};
} // namespace dxf::detail
