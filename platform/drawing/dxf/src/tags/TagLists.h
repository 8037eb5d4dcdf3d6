#pragma once
// Small helpers over lists of group code/value pairs read from a file or collected from a writer.
#include <cstddef>
#include <vector>

#include "dxf/TagSink.h"

namespace dxf::detail
{
// The first pair at or after `from` with group code `code`; tags.size() when there is none.
template <class T> std::size_t FirstWithCode(const std::vector<T>& tags, std::size_t from, int code)
{
    for (std::size_t i = from; i < tags.size(); ++i)
        if (tags[i].code == code)
            return i;
    return tags.size();
}

// Writes one pair as it stands.
template <class T> void PutTag(TagSink& sink, const T& tag)
{
    sink.put(tag.code, tag.value);
}
} // namespace dxf::detail
