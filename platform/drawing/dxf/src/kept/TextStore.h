#pragma once
// Text made while a drawing is read (records raised from an older file) and kept with it: pairs
// formatted as a file holds them, in large chunks that never move, so that views of them stay
// valid for as long as the store lives.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dxf/TagSink.h"

namespace dxf::detail
{
class TextStore
{
public:
    // Pairs put into the sink go into the store; text() gives those put since it was made.
    class Sink final : public TagSink
    {
    public:
        explicit Sink(TextStore& store);
        void put(int code, std::string_view value) override;
        std::size_t mark() override;
        void rollback(std::size_t position) override;
        std::string_view text() const;

    private:
        TextStore& m_store;
        std::size_t m_start;
    };

    // A copy of `text` in the store.
    std::string_view keep(std::string_view text);

private:
    // The current chunk, with room for `size` more bytes; the text begun at `start` moves along
    // when a new chunk is started.
    std::string& room(std::size_t size, std::size_t& start);
    std::vector<std::unique_ptr<std::string>> m_chunks;
};
} // namespace dxf::detail
