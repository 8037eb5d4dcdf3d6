/*
 * Builds openNURBS meshes from the triangles an STL reader hands this sink, one solid at a time in
 * m_current, merging corners with bit-identical positions into shared vertices. VertexAt finds
 * those vertices through m_slots, a linear-probing table kept at most half full and grown by
 * Rehash.
 */
#include "StlMeshBuilder.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <new>

namespace exchange
{
namespace
{
// The table's smallest size. Every size is this one doubled, so always a power of two, and `&
// mask` can stand for the modulo.
constexpr std::size_t kFewestSlots = 1024;
// The mesh counts are ints: a solid this large is refused as one memory cannot hold.
constexpr std::uint32_t kMostElements = INT_MAX / 2;

// A position as the raw bits of its three floats, so equality is bitwise.
struct PositionBits
{
    std::uint32_t x, y, z;
    bool operator==(const PositionBits& other) const { return x == other.x && y == other.y && z == other.z; }
};

std::uint32_t BitsOf(float value)
{
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

PositionBits BitsOf(const ON_3fPoint& point)
{
    return PositionBits{BitsOf(point.x), BitsOf(point.y), BitsOf(point.z)};
}

std::size_t HashOf(const PositionBits& bits)
{
    // Mixes the three words in turn, then folds the high half down, so the low bits the mask keeps
    // depend on all three.
    std::uint64_t hash = bits.x * 0x9E3779B97F4A7C15ull;
    hash = (hash ^ bits.y) * 0xC2B2AE3D27D4EB4Full;
    hash = (hash ^ bits.z) * 0x165667B19E3779F9ull;
    return static_cast<std::size_t>(hash ^ (hash >> 32));
}

bool HasNaN(const ON_3fPoint& point)
{
    return std::isnan(point.x) || std::isnan(point.y) || std::isnan(point.z);
}
} // namespace

bool StlMeshBuilder::ReadFile(const std::string& file, const Message_ProgressRange& progress)
{
    m_meshes.Destroy();
    const bool read = ReadStlFile(file, *this, progress);
    // The table and the half-built solid matter only while reading. Swapping with an empty vector
    // frees the table's memory.
    m_current.Destroy();
    std::vector<std::int32_t>().swap(m_slots);
    if (!read)
        m_meshes.Destroy();
    return read;
}

void StlMeshBuilder::StartSolid(std::uint32_t triangles)
{
    m_current.Destroy();
    // A binary part's count is checked against the file's size: reserving by it is safe.
    const std::uint32_t expected = std::min(triangles, kMostElements);
    // Capped at kMostElements, so the int casts cannot overflow.
    m_current.m_F.Reserve(static_cast<int>(expected));
    m_current.m_V.Reserve(static_cast<int>(expected / 2 + 3));
    // The smallest power of two at least the count, and no fewer than 1024. For example, 3000
    // triangles give 4096 slots for about 1500 vertices.
    std::size_t slots = kFewestSlots;
    while (slots < expected) // a closed mesh has about one vertex for two triangles
        slots *= 2;
    m_slots.assign(slots, -1);
    m_used = 0;
}

void StlMeshBuilder::AddTriangle(const StlCorner (&corners)[3])
{
    if (static_cast<std::uint32_t>(m_current.FaceCount()) >= kMostElements ||
        static_cast<std::uint32_t>(m_current.VertexCount()) >= kMostElements)
        throw std::bad_alloc();
    const int a = VertexAt(corners[0]);
    const int b = VertexAt(corners[1]);
    const int c = VertexAt(corners[2]);
    // A triangle with two corners on one vertex is dropped; its vertices stay.
    if (a != b && b != c && a != c)
        m_current.SetTriangle(m_current.FaceCount(), a, b, c);
}

void StlMeshBuilder::EndSolid()
{
    if (m_current.FaceCount() > 0)
        m_meshes.Append(std::move(m_current));
    m_current.Destroy();
}

int StlMeshBuilder::VertexAt(const StlCorner& corner)
{
    const ON_3fPoint point(corner.x, corner.y, corner.z);
    const int added = m_current.VertexCount();
    // A NaN corner always gets a vertex of its own and never enters the table.
    if (HasNaN(point))
    {
        m_current.SetVertex(added, point);
        return added;
    }
    const PositionBits bits = BitsOf(point);
    const std::size_t mask = m_slots.size() - 1;
    std::size_t slot = HashOf(bits) & mask;
    // The table is never more than half full, so a free slot ends the probe.
    for (; m_slots[slot] >= 0; slot = (slot + 1) & mask)
        if (BitsOf(m_current.m_V[m_slots[slot]]) == bits)
            return m_slots[slot];
    m_current.SetVertex(added, point);
    m_slots[slot] = added;
    // With 1024 slots, the 513th vertex doubles the table to 2048.
    if (++m_used * 2 > m_slots.size())
        Rehash(2 * m_slots.size());
    return added;
}

void StlMeshBuilder::Rehash(std::size_t slots)
{
    // The vertices are already distinct, so each just takes the first free slot, and m_used stays
    // right.
    m_slots.assign(slots, -1);
    const std::size_t mask = slots - 1;
    for (int v = 0; v < m_current.VertexCount(); ++v)
    {
        if (HasNaN(m_current.m_V[v]))
            continue;
        std::size_t slot = HashOf(BitsOf(m_current.m_V[v])) & mask;
        while (m_slots[slot] >= 0)
            slot = (slot + 1) & mask;
        m_slots[slot] = v;
    }
}
} // namespace exchange
