#pragma once
// Polygon mesh of triangles and quads with single-precision vertex positions.
//
// The topology is a cache inside the mesh, built on first use of Topology(). The mesh's own
// member functions drop it whenever they change vertices or faces; code that edits m_V or m_F
// directly calls DestroyTopology() afterwards (a change of either count is noticed anyway).
// Copies never share the cache.
#include <memory>

#include "opennurbs/MeshFace.h"
#include "opennurbs/MeshTopology.h"
#include "opennurbs/Object.h"

class ON_CLASS ON_Mesh : public ON_Geometry
{
public:
    ON_SimpleArray<ON_3fPoint> m_V;  // vertex positions
    ON_SimpleArray<ON_MeshFace> m_F; // faces
    ON_SimpleArray<ON_3fVector> m_N; // vertex normals: none, or one per vertex
    ON_SimpleArray<ON_2fPoint> m_T;  // texture coordinates: none, or one per vertex

    ON_Mesh();
    // Reserves room; the normal and texture arrays get the vertex capacity when asked for.
    ON_Mesh(int initial_face_array_capacity, int initial_vertex_array_capacity, bool has_vertex_normals,
            bool has_texture_coordinates);
    ON_Mesh(const ON_Mesh& other);
    ON_Mesh(ON_Mesh&& other) noexcept;
    ON_Mesh& operator=(const ON_Mesh& other);
    ON_Mesh& operator=(ON_Mesh&& other) noexcept;
    ~ON_Mesh() override;

    int VertexCount() const { return m_V.Count(); }
    int FaceCount() const { return m_F.Count(); }
    int TriangleCount() const;
    int QuadCount() const;
    bool HasVertexNormals() const { return m_N.Count() > 0 && m_N.Count() == m_V.Count(); }
    bool HasTextureCoordinates() const { return m_T.Count() > 0 && m_T.Count() == m_V.Count(); }

    // Sets vertex i, or appends it when i == VertexCount(); false for any other i.
    // The position is rounded to single precision.
    bool SetVertex(int vertex_index, const ON_3dPoint& point);
    bool SetVertex(int vertex_index, const ON_3fPoint& point);
    // Sets face i, or appends it when i == FaceCount(); false for any other i.
    // The indices are stored as given (not tested against the vertices).
    bool SetTriangle(int face_index, int a, int b, int c);
    bool SetQuad(int face_index, int a, int b, int c, int d);
    // Appends the other mesh's vertices and its faces, their indices offset by this mesh's
    // former vertex count. Normals and texture coordinates stay only when both meshes have them.
    bool Append(const ON_Mesh& other);
    // Empties the mesh and releases its memory.
    void Destroy();

    // The mesh topology, built on first use and kept until the mesh changes.
    const ON_MeshTopology& Topology() const;
    void DestroyTopology();
    // This mesh keeps no face partition; kept for the clean-up sequence of callers.
    void DestroyPartition();
    void DestroyRuntimeCache(bool delete_cache = true) override;
    // Cached boxes are recomputed on next use.
    void InvalidateBoundingBoxes();

    // Removes faces that ON_MeshFace::Repair cannot make valid (bad indices, corners at one
    // position) and repairs the others; returns the number of faces removed.
    int CullDegenerateFaces();
    // Removes vertices that no face uses and renumbers the faces (an index outside the vertex
    // list becomes -1); returns the number of vertices removed.
    int CullUnusedVertices();
    // CullDegenerateFaces, CullUnusedVertices, then every array shrunk to its count.
    bool Compact();

    // At least one face and three vertices, every face valid over the vertex list, every
    // position valid, normals and texture coordinates absent or one per vertex.
    bool IsValid(ON_TextLog* text_log = nullptr) const override;
    int Dimension() const override { return 3; }
    ON_BoundingBox BoundingBox() const override;

private:
    void ChangedGeometry();

    mutable std::unique_ptr<ON_MeshTopology> m_top;
    mutable int m_top_vertex_count = 0; // counts the topology was built for
    mutable int m_top_face_count = 0;
    mutable ON_BoundingBox m_vbox;
    mutable bool m_vbox_valid = false;
};
