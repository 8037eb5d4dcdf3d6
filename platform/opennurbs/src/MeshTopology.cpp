// Mesh topology: vertices merged by position, edges, and the faces' edges.
#include "opennurbs/MeshTopology.h"

#include <cstdint>
#include <cstring>
#include <unordered_map>

#include "opennurbs/Mesh.h"
#include "opennurbs/TextLog.h"

namespace
{
// A vertex position is keyed by the bit patterns of its three floats, so only positions with
// exactly equal bits merge into one topology vertex.
struct PositionKey
{
    std::uint32_t bits[3];
    bool operator==(const PositionKey& o) const
    {
        return bits[0] == o.bits[0] && bits[1] == o.bits[1] && bits[2] == o.bits[2];
    }
};

struct PositionHash
{
    size_t operator()(const PositionKey& k) const
    {
        // Each word is mixed into the hash in turn, and the high bits are folded into the low bits
        // at the end.
        std::uint64_t h = 1469598103934665603ull;
        for (std::uint32_t b : k.bits)
            h = (h ^ b) * 1099511628211ull;
        return static_cast<size_t>(h ^ (h >> 29));
    }
};

PositionKey KeyOf(const ON_3fPoint& p)
{
    PositionKey key{};
    const float c[3] = {p.x, p.y, p.z};
    for (int i = 0; i < 3; ++i)
    {
        const float f = (c[i] == 0.0f) ? 0.0f : c[i]; // -0 and +0 are one position
        std::memcpy(&key.bits[i], &f, sizeof(float));
    }
    return key;
}

// Fills a compressed list: offsets[i] .. offsets[i+1] index into pool.
template <class Count> void Offsets(int n, Count count, ON_SimpleArray<int>& offsets)
{
    offsets.SetCount(n + 1);
    offsets[0] = 0;
    for (int i = 0; i < n; ++i)
        offsets[i + 1] = offsets[i] + count(i);
}
} // namespace

// Clears the mesh pointer and empties every record and pool.
void ON_MeshTopology::Destroy()
{
    m_mesh = nullptr;
    m_topv_map.Destroy();
    m_topv.Destroy();
    m_tope.Destroy();
    m_topf.Destroy();
    m_vi_pool.Destroy();
    m_ei_pool.Destroy();
    m_fi_pool.Destroy();
}

// Builds the topology in three compressed lists: the mesh vertices of each topology vertex, the
// faces of each edge, and the edges of each topology vertex. It fails, leaving only m_mesh set,
// when there are no faces or any corner index is out of range.
bool ON_MeshTopology::Create(const ON_Mesh& mesh)
{
    Destroy();
    m_mesh = &mesh;
    const int vertex_count = mesh.VertexCount();
    const int face_count = mesh.FaceCount();
    if (face_count < 1)
        return false;
    for (int f = 0; f < face_count; ++f)
        for (int index : mesh.m_F[f].vi)
            if (index < 0 || index >= vertex_count)
                return false;

    // Topology vertices, numbered in the order of their first mesh vertex.
    std::unordered_map<PositionKey, int, PositionHash> by_position;
    by_position.reserve(static_cast<size_t>(vertex_count));
    m_topv_map.SetCount(vertex_count);
    ON_SimpleArray<int> members; // mesh vertices per topology vertex
    for (int v = 0; v < vertex_count; ++v)
    {
        // emplace keeps the first number given to a position. A new position gets the next number,
        // the current size of members.
        const auto found = by_position.emplace(KeyOf(mesh.m_V[v]), members.Count());
        if (found.second)
            members.Append(0);
        m_topv_map[v] = found.first->second;
        ++members[found.first->second];
    }
    const int topv_count = members.Count();
    ON_SimpleArray<int> vi_offsets;
    Offsets(
        topv_count, [&](int i) { return members[i]; }, vi_offsets);
    // Every mesh vertex fills exactly one pool slot, in ascending order within its group.
    m_vi_pool.SetCount(vertex_count);
    ON_SimpleArray<int> fill;
    fill.SetCount(topv_count);
    for (int v = 0; v < vertex_count; ++v)
    {
        const int t = m_topv_map[v];
        m_vi_pool[vi_offsets[t] + fill[t]++] = v;
    }

    // Edges in the order the faces first use them; faces' sides point at them.
    std::unordered_map<std::uint64_t, int> by_ends;
    by_ends.reserve(static_cast<size_t>(2 * face_count + 8));
    // SetCount zero-fills, and 0 would name edge 0: every side starts without an edge.
    m_topf.SetCount(face_count);
    for (int f = 0; f < face_count; ++f)
        m_topf[f] = ON_MeshTopologyFace();
    ON_SimpleArray<int> uses; // faces per edge
    for (int f = 0; f < face_count; ++f)
    {
        const ON_MeshFace& face = mesh.m_F[f];
        ON_MeshTopologyFace& topf = m_topf[f];
        // A triangle's repeated fourth index is not a side.
        const int sides = face.IsTriangle() ? 3 : 4;
        for (int k = 0; k < sides; ++k)
        {
            const int a = m_topv_map[face.vi[k]];
            const int b = m_topv_map[face.vi[(k + 1) % sides]];
            // A side whose ends merge to one position gets no edge and keeps the empty value it
            // started with.
            if (a == b)
                continue;
            const int lo = a < b ? a : b, hi = a < b ? b : a;
            // The key is the unordered pair, with the smaller end in the high 32 bits, so both
            // directions of a side find the same edge.
            const std::uint64_t key = (static_cast<std::uint64_t>(lo) << 32) | static_cast<std::uint32_t>(hi);
            const auto found = by_ends.emplace(key, m_tope.Count());
            if (found.second)
            {
                ON_MeshTopologyEdge& edge = m_tope.AppendNew();
                edge.m_topvi[0] = lo;
                edge.m_topvi[1] = hi;
                uses.Append(0);
            }
            topf.m_topei[k] = found.first->second;
            // m_reve marks a side that runs from the higher topology vertex to the lower.
            topf.m_reve[k] = a > b;
            ++uses[found.first->second];
        }
    }
    const int edge_count = m_tope.Count();
    ON_SimpleArray<int> fi_offsets;
    Offsets(
        edge_count, [&](int e) { return uses[e]; }, fi_offsets);
    // The pool holds one slot for each use of an edge by a face side.
    m_fi_pool.SetCount(fi_offsets[edge_count]);
    // Emptying and then resizing zero-fills the counters again for the edges.
    fill.SetCount(0);
    fill.SetCount(edge_count);
    for (int f = 0; f < face_count; ++f)
        for (int e : m_topf[f].m_topei)
            if (e >= 0)
                m_fi_pool[fi_offsets[e] + fill[e]++] = f;

    ON_SimpleArray<int> ends; // edges per topology vertex
    ends.SetCount(topv_count);
    for (int e = 0; e < edge_count; ++e)
        ++ends[m_tope[e].m_topvi[0]], ++ends[m_tope[e].m_topvi[1]];
    ON_SimpleArray<int> ei_offsets;
    Offsets(
        topv_count, [&](int i) { return ends[i]; }, ei_offsets);
    m_ei_pool.SetCount(ei_offsets[topv_count]);
    fill.SetCount(0);
    fill.SetCount(topv_count);
    for (int e = 0; e < edge_count; ++e)
        for (int t : m_tope[e].m_topvi)
            m_ei_pool[ei_offsets[t] + fill[t]++] = e;

    // Records point into the pools only now that the pools are complete.
    m_topv.SetCount(topv_count);
    for (int t = 0; t < topv_count; ++t)
    {
        ON_MeshTopologyVertex& topv = m_topv[t];
        topv.m_v_count = members[t];
        // These pointers point into the pools, which are not resized after this point; resizing a
        // pool later would leave them dangling.
        topv.m_vi = m_vi_pool.Array() + vi_offsets[t];
        topv.m_tope_count = ends[t];
        topv.m_topei = m_ei_pool.Array() + ei_offsets[t];
    }
    for (int e = 0; e < edge_count; ++e)
    {
        m_tope[e].m_topf_count = uses[e];
        m_tope[e].m_topfi = m_fi_pool.Array() + fi_offsets[e];
    }
    return true;
}

// Checks the topology against its mesh: counts match, the vertex map and member lists agree both
// ways, each edge has ordered ends and at least one face, and each face has at least three edges.
bool ON_MeshTopology::IsValid(ON_TextLog* text_log) const
{
    auto fail = [text_log](const char* why, int index)
    {
        if (text_log)
            text_log->Print("ON_MeshTopology: %s (%d)\n", why, index);
        return false;
    };
    if (!m_mesh)
        return fail("no mesh", 0);
    const int vertex_count = m_mesh->VertexCount();
    const int face_count = m_mesh->FaceCount();
    if (face_count < 1 || m_topf.Count() != face_count)
        return fail("no faces, or one record per face missing", face_count);
    if (vertex_count < 3 || m_topv_map.Count() != vertex_count)
        return fail("vertex map does not match the mesh", vertex_count);
    const int topv_count = m_topv.Count();
    for (int v = 0; v < vertex_count; ++v)
        if (m_topv_map[v] < 0 || m_topv_map[v] >= topv_count)
            return fail("vertex maps outside the topology vertices", v);
    for (int t = 0; t < topv_count; ++t)
    {
        const ON_MeshTopologyVertex& topv = m_topv[t];
        if (topv.m_v_count < 1 || !topv.m_vi)
            return fail("topology vertex without mesh vertices", t);
        for (int i = 0; i < topv.m_v_count; ++i)
            if (topv.m_vi[i] < 0 || topv.m_vi[i] >= vertex_count || m_topv_map[topv.m_vi[i]] != t)
                return fail("topology vertex lists a foreign mesh vertex", t);
    }
    const int edge_count = m_tope.Count();
    for (int e = 0; e < edge_count; ++e)
    {
        const ON_MeshTopologyEdge& edge = m_tope[e];
        // The ends must be strictly ordered, lower first, as Create stores them.
        if (edge.m_topvi[0] < 0 || edge.m_topvi[1] >= topv_count || edge.m_topvi[0] >= edge.m_topvi[1])
            return fail("edge ends not valid", e);
        if (edge.m_topf_count < 1)
            return fail("edge without faces", e);
    }
    for (int f = 0; f < face_count; ++f)
    {
        int edges = 0;
        for (int e : m_topf[f].m_topei)
        {
            // A negative entry is a side without an edge; only entries too large are errors.
            if (e >= edge_count)
                return fail("face refers to a missing edge", f);
            edges += (e >= 0) ? 1 : 0;
        }
        // A face whose corners collapse to fewer than three positions has no area to join.
        if (edges < 3)
            return fail("face with fewer than three edges", f);
    }
    return true;
}

// Gives the position of the first mesh vertex in the group, or ON_UNSET_POINT for a bad index or
// an empty group.
ON_3dPoint ON_MeshTopology::TopVertexPoint(int topv_index) const
{
    if (!m_mesh || topv_index < 0 || topv_index >= m_topv.Count() || m_topv[topv_index].m_v_count < 1)
        return ON_UNSET_POINT;
    return ON_3dPoint(m_mesh->m_V[m_topv[topv_index].m_vi[0]]);
}

// Scans only the edges at topv0 and accepts either order of ends. A topv1 out of range matches
// nothing and gives -1.
int ON_MeshTopology::TopEdge(int topv0, int topv1) const
{
    if (topv0 < 0 || topv0 >= m_topv.Count())
        return -1;
    const ON_MeshTopologyVertex& topv = m_topv[topv0];
    for (int i = 0; i < topv.m_tope_count; ++i)
    {
        const ON_MeshTopologyEdge& edge = m_tope[topv.m_topei[i]];
        if ((edge.m_topvi[0] == topv0 && edge.m_topvi[1] == topv1) ||
            (edge.m_topvi[1] == topv0 && edge.m_topvi[0] == topv1))
            return topv.m_topei[i];
    }
    return -1;
}
