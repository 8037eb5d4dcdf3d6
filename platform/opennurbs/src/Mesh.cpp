// Mesh storage: construction, copies, vertex and face setters, appending.
#include "opennurbs/Mesh.h"

#include <limits>

#include "opennurbs/TextLog.h"

ON_Mesh::ON_Mesh() = default;

// Capacities are only reserved, so counts stay zero. Normals and texture coordinates get space
// only when asked for.
ON_Mesh::ON_Mesh(int face_capacity, int vertex_capacity, bool has_vertex_normals,
                 bool has_texture_coordinates)
{
    m_F.Reserve(face_capacity);
    m_V.Reserve(vertex_capacity);
    if (has_vertex_normals)
        m_N.Reserve(vertex_capacity);
    if (has_texture_coordinates)
        m_T.Reserve(vertex_capacity);
}

// Caches stay behind: a copy builds its own topology when asked.
ON_Mesh::ON_Mesh(const ON_Mesh& other)
    : ON_Geometry(other), m_V(other.m_V), m_F(other.m_F), m_N(other.m_N), m_T(other.m_T)
{
}

// The caches are not taken from other. Its own caches are cleared, since they described the arrays
// just moved out of it.
ON_Mesh::ON_Mesh(ON_Mesh&& other) noexcept
    : ON_Geometry(other), m_V(std::move(other.m_V)), m_F(std::move(other.m_F)), m_N(std::move(other.m_N)),
      m_T(std::move(other.m_T))
{
    other.ChangedGeometry();
}

ON_Mesh& ON_Mesh::operator=(const ON_Mesh& other)
{
    if (this != &other)
    {
        m_V = other.m_V;
        m_F = other.m_F;
        m_N = other.m_N;
        m_T = other.m_T;
        // The old topology and box described the replaced arrays, so they are dropped.
        ChangedGeometry();
    }
    return *this;
}

ON_Mesh& ON_Mesh::operator=(ON_Mesh&& other) noexcept
{
    if (this != &other)
    {
        m_V = std::move(other.m_V);
        m_F = std::move(other.m_F);
        m_N = std::move(other.m_N);
        m_T = std::move(other.m_T);
        ChangedGeometry();
        other.ChangedGeometry();
    }
    return *this;
}

ON_Mesh::~ON_Mesh() = default;

// Every setter calls this: it drops the cached topology and marks the vertex box stale, so both
// are rebuilt on their next use.
void ON_Mesh::ChangedGeometry()
{
    m_top.reset();
    m_vbox_valid = false;
}

// A face counts as a triangle by IsTriangle. QuadCount counts every other face as a quad.
int ON_Mesh::TriangleCount() const
{
    int n = 0;
    for (int i = 0; i < m_F.Count(); ++i)
        n += m_F[i].IsTriangle() ? 1 : 0;
    return n;
}

int ON_Mesh::QuadCount() const
{
    return m_F.Count() - TriangleCount();
}

bool ON_Mesh::SetVertex(int vertex_index, const ON_3dPoint& point)
{
    return SetVertex(vertex_index, ON_3fPoint(point));
}

bool ON_Mesh::SetVertex(int vertex_index, const ON_3fPoint& point)
{
    // Vertices can only be replaced or appended at the end. For example, with 3 vertices, index 3
    // appends and index 4 fails.
    if (vertex_index < 0 || vertex_index > m_V.Count())
        return false;
    if (vertex_index == m_V.Count())
        m_V.Append(point);
    else
        m_V[vertex_index] = point;
    ChangedGeometry();
    return true;
}

bool ON_Mesh::SetTriangle(int face_index, int a, int b, int c)
{
    // A triangle is stored as a quad whose fourth index repeats the third.
    return SetQuad(face_index, a, b, c, c);
}

bool ON_Mesh::SetQuad(int face_index, int a, int b, int c, int d)
{
    if (face_index < 0 || face_index > m_F.Count())
        return false;
    ON_MeshFace face;
    face.vi[0] = a, face.vi[1] = b, face.vi[2] = c, face.vi[3] = d;
    if (face_index == m_F.Count())
        m_F.Append(face);
    else
        m_F[face_index] = face;
    ChangedGeometry();
    return true;
}

bool ON_Mesh::Append(const ON_Mesh& other)
{
    // Appending a mesh to itself would read its own arrays while they grow, so a copy is appended
    // instead.
    if (&other == this)
    {
        const ON_Mesh copy(other);
        return Append(copy);
    }
    const int offset = m_V.Count();
    // The combined vertex count must fit in an int; the sum is done in long long so it cannot
    // overflow.
    if (static_cast<long long>(offset) + other.m_V.Count() > std::numeric_limits<int>::max())
        return false;
    // Normals and texture coordinates survive only if both meshes have them, or this mesh is
    // empty. Otherwise they are dropped so their counts cannot fall out of step with the vertices.
    // For example, 10 vertices with normals plus a mesh without normals loses all normals.
    const bool normals = (offset == 0 || HasVertexNormals()) && other.HasVertexNormals();
    const bool tcoords = (offset == 0 || HasTextureCoordinates()) && other.HasTextureCoordinates();
    if (normals)
        m_N.Append(other.m_N.Count(), other.m_N.Array());
    else
        m_N.Destroy();
    if (tcoords)
        m_T.Append(other.m_T.Count(), other.m_T.Array());
    else
        m_T.Destroy();
    m_V.Append(other.m_V.Count(), other.m_V.Array());
    m_F.Reserve(m_F.Count() + other.m_F.Count());
    for (int i = 0; i < other.m_F.Count(); ++i)
    {
        ON_MeshFace face = other.m_F[i];
        // Every corner is shifted, the repeated fourth index of a triangle included, so a triangle
        // stays a triangle.
        for (int& index : face.vi)
            index += offset;
        m_F.Append(face);
    }
    ChangedGeometry();
    return true;
}

void ON_Mesh::Destroy()
{
    m_V.Destroy();
    m_F.Destroy();
    m_N.Destroy();
    m_T.Destroy();
    ChangedGeometry();
}

const ON_MeshTopology& ON_Mesh::Topology() const
{
    // Direct edits of m_V or m_F that change a count are caught here as well.
    if (m_top && m_top_vertex_count == m_V.Count() && m_top_face_count == m_F.Count())
        return *m_top;
    // If the mesh fails Create's checks, the new topology is still cached and returned, left
    // empty.
    m_top = std::make_unique<ON_MeshTopology>();
    m_top->Create(*this);
    m_top_vertex_count = m_V.Count();
    m_top_face_count = m_F.Count();
    return *m_top;
}

void ON_Mesh::DestroyTopology()
{
    m_top.reset();
}

void ON_Mesh::DestroyPartition() {}

// The flag is not used; all three runtime caches are dropped.
void ON_Mesh::DestroyRuntimeCache(bool)
{
    DestroyTopology();
    DestroyPartition();
    InvalidateBoundingBoxes();
}

void ON_Mesh::InvalidateBoundingBoxes()
{
    m_vbox_valid = false;
}

ON_BoundingBox ON_Mesh::BoundingBox() const
{
    // The box is built lazily from all vertices. An empty mesh yields a default box.
    if (!m_vbox_valid)
    {
        ON_BoundingBox box;
        for (int i = 0; i < m_V.Count(); ++i)
            box.Set(ON_3dPoint(m_V[i]), i > 0);
        m_vbox = box;
        m_vbox_valid = true;
    }
    return m_vbox;
}

bool ON_Mesh::IsValid(ON_TextLog* text_log) const
{
    // Each check reports the first failure with a related index or count, then the whole test
    // fails.
    auto fail = [text_log](const char* why, int index)
    {
        if (text_log)
            text_log->Print("ON_Mesh: %s (%d)\n", why, index);
        return false;
    };
    const int vertex_count = m_V.Count();
    if (m_F.Count() < 1)
        return fail("no faces", 0);
    if (vertex_count < 3)
        return fail("fewer than three vertices", vertex_count);
    // Normals and texture coordinates are optional, but when present there must be exactly one per
    // vertex.
    if (m_N.Count() != 0 && m_N.Count() != vertex_count)
        return fail("normal count differs from vertex count", m_N.Count());
    if (m_T.Count() != 0 && m_T.Count() != vertex_count)
        return fail("texture coordinate count differs from vertex count", m_T.Count());
    for (int i = 0; i < vertex_count; ++i)
        if (!m_V[i].IsValid())
            return fail("vertex position not valid", i);
    // Faces are checked by index only, so corners with equal positions still pass here.
    for (int i = 0; i < m_F.Count(); ++i)
        if (!m_F[i].IsValid(vertex_count))
            return fail("face not valid", i);
    return true;
}
