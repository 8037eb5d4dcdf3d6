#include "kept/UnmodelledTags.h"

namespace dxf::detail
{
void KeepUnmodelledTags(KeptDrawing& keptDrawing, OdUInt64 handle, const EntityRecord& record,
                        const EntityRecord* sequenceEnd)
{
    // Each pair of the record: whether the merge needs it, and whether it is what the drawing
    // does not model (the rest are subclass markers, which say where what follows stands).
    enum class Use
    {
        kNone,
        kMarker,
        kUnmodelled
    };
    bool inApplicationData = false, inSubclass = false, inExtendedData = false;
    auto use = [&](const Tag& tag)
    {
        if (tag.code == 999)
            return Use::kNone;
        inExtendedData = inExtendedData || tag.code == 1001;
        if (tag.code == 102)
            inApplicationData = !tag.value.empty() && tag.value.front() == '{';
        if (inExtendedData || inApplicationData || tag.code == 102)
            return Use::kUnmodelled;
        if (tag.code == 100)
        {
            inSubclass = true;
            return Use::kMarker;
        }
        // The head's handle and owner are the saved file's.
        if (!inSubclass && (tag.code == 5 || tag.code == 105 || tag.code == 330))
            return Use::kNone;
        const bool taken = tag.code >= 0 && static_cast<std::size_t>(tag.code) < record.asked.size() &&
                           record.asked.test(static_cast<std::size_t>(tag.code));
        return taken ? Use::kNone : Use::kUnmodelled;
    };
    bool anything = false;
    for (const Tag& tag : record.tags)
        anything = use(tag) == Use::kUnmodelled || anything;
    OdUInt64 sequenceEndHandle = 0;
    if (sequenceEnd)
        for (const Tag& tag : sequenceEnd->tags)
            if (tag.code != 999)
            {
                sequenceEndHandle = tag.code == 5 ? HandleOr(tag, 0) : 0;
                break;
            }
    if (!anything && sequenceEndHandle == 0)
        return;
    KeptDrawing::KeptObject& kept = keptDrawing.keptObject(handle);
    kept.sequenceEnd = sequenceEndHandle;
    if (!anything)
        return;
    inApplicationData = inSubclass = inExtendedData = false;
    kept.mergeTags.push_back(Tag{0, record.type, record.line});
    for (const Tag& tag : record.tags)
        if (use(tag) != Use::kNone)
            kept.mergeTags.push_back(tag);
}
} // namespace dxf::detail
