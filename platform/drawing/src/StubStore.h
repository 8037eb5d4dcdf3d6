#pragma once
// The stubs of one database: fixed addresses for the database's life, in the order objects
// joined it, in chunks that grow as the database does.
#include <algorithm>
#include <vector>

#include "DbStub.h"

class StubStore
{
public:
    StubStore() = default;
    StubStore(const StubStore&) = delete;
    StubStore& operator=(const StubStore&) = delete;
    ~StubStore();

    OdDbStub* add(const OdDbStub& stub);
    size_t size() const { return m_size; }

    template <class Visit> void forEach(Visit visit)
    {
        for (auto& chunk : m_chunks)
            for (size_t i = 0; i < chunk.count; ++i)
                visit(chunk.data[i]);
    }

    // The stub of a handle, when handles rise in the order of the store.
    OdDbStub* findInOrder(OdUInt64 handle) const;

private:
    struct Chunk
    {
        OdDbStub* data;
        size_t count;
        size_t capacity;
    };
    std::vector<Chunk> m_chunks;
    size_t m_size = 0;
};
