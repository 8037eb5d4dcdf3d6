// Mesh clean-up: degenerate faces, unused vertices, compaction.
#include <vector>

#include "opennurbs/Mesh.h"

// Keeps faces in their order, moving each face that passes Repair forward over those dropped.
// Faces are judged with vertex positions, so corners at equal positions count as one. Returns the
// number of faces removed.
int ON_Mesh::CullDegenerateFaces()
{
    const int vertex_count = m_V.Count();
    const ON_3fPoint* V = m_V.Array();
    int kept = 0;
    const int face_count = m_F.Count();
    for (int i = 0; i < face_count; ++i)
    {
        ON_MeshFace face = m_F[i];
        // The repair works on a copy, so a face that fails leaves no partly changed entry behind.
        if (face.Repair(vertex_count, V))
            m_F[kept++] = face;
    }
    const int removed = face_count - kept;
    m_F.SetCount(kept);
    ChangedGeometry();
    return removed;
}

// Marks each vertex a face uses, renumbers the used ones in their order, and moves normals and
// texture coordinates along with them. For example, with 5 vertices and faces that use only 0, 2
// and 4, the map becomes 0→0, 2→1 and 4→2, and the call returns 2.
int ON_Mesh::CullUnusedVertices()
{
    const int vertex_count = m_V.Count();
    std::vector<int> map(static_cast<size_t>(vertex_count), -1);
    for (int i = 0; i < m_F.Count(); ++i)
    {
        const ON_MeshFace& face = m_F[i];
        for (int index : face.vi)
            if (index >= 0 && index < vertex_count)
                map[static_cast<size_t>(index)] = 0;
    }
    // This is read before compaction because the counts change afterward.
    const bool normals = HasVertexNormals();
    const bool tcoords = HasTextureCoordinates();
    int used = 0;
    for (int v = 0; v < vertex_count; ++v)
    {
        if (map[static_cast<size_t>(v)] < 0)
            continue;
        map[static_cast<size_t>(v)] = used;
        // used never exceeds v, so each copy reads a slot not yet overwritten.
        m_V[used] = m_V[v];
        if (normals)
            m_N[used] = m_N[v];
        if (tcoords)
            m_T[used] = m_T[v];
        ++used;
    }
    // An index outside the vertex list stays outside it (-1), never lands on another vertex.
    for (int i = 0; i < m_F.Count(); ++i)
        for (int& index : m_F[i].vi)
            index = (index >= 0 && index < vertex_count) ? map[static_cast<size_t>(index)] : -1;
    m_V.SetCount(used);
    if (normals)
        m_N.SetCount(used);
    if (tcoords)
        m_T.SetCount(used);
    ChangedGeometry();
    return vertex_count - used;
}

bool ON_Mesh::Compact()
{
    // Degenerate faces go first, so vertices used only by those faces are removed as unused.
    CullDegenerateFaces();
    CullUnusedVertices();
    m_V.Shrink();
    m_F.Shrink();
    m_N.Shrink();
    m_T.Shrink();
    return true;
}
