#pragma once
// Topology of a mesh, built by ON_Mesh::Topology and kept inside the mesh.
//
// Topology vertices merge the mesh vertices at identical single-precision positions; they are
// numbered in the order of their first mesh vertex. Edges join two distinct topology vertices
// (m_topvi[0] < m_topvi[1]) and are numbered in the order in which the faces, in face order,
// first use them, each face's sides taken in order (vi0-vi1, vi1-vi2, vi2-vi3, vi3-vi0; a
// triangle has three). A side whose two corners are one topology vertex makes no edge.
#include "opennurbs/ClassArray.h"
#include "opennurbs/Points.h"
#include "opennurbs/SimpleArray.h"

class ON_Mesh;
class ON_TextLog;

struct ON_CLASS ON_MeshTopologyVertex
{
    int m_v_count = 0;         // mesh vertices at this position
    const int* m_vi = nullptr; // their indices, increasing
    int m_tope_count = 0;      // edges that end here
    const int* m_topei = nullptr;
};

struct ON_CLASS ON_MeshTopologyEdge
{
    int m_topvi[2] = {-1, -1}; // topology vertices, m_topvi[0] < m_topvi[1]
    int m_topf_count = 0;      // faces that use the edge
    const int* m_topfi = nullptr;
};

struct ON_CLASS ON_MeshTopologyFace
{
    // Edge of each side (side k runs from corner k to the next corner), -1 for a side without
    // an edge (the fourth side of a triangle, or two corners at one position).
    int m_topei[4] = {-1, -1, -1, -1};
    // True when side k runs from the edge's m_topvi[1] to its m_topvi[0].
    bool m_reve[4] = {false, false, false, false};

    bool IsTriangle() const { return m_topei[3] < 0 && m_topei[2] >= 0; }
};

class ON_CLASS ON_MeshTopology
{
public:
    const ON_Mesh* m_mesh = nullptr;
    ON_SimpleArray<int> m_topv_map; // mesh vertex -> topology vertex
    ON_SimpleArray<ON_MeshTopologyVertex> m_topv;
    ON_SimpleArray<ON_MeshTopologyEdge> m_tope;
    ON_SimpleArray<ON_MeshTopologyFace> m_topf; // one per mesh face

    ON_MeshTopology() = default;
    // The vertex and edge records point into storage of this object: not copyable.
    ON_MeshTopology(const ON_MeshTopology&) = delete;
    ON_MeshTopology& operator=(const ON_MeshTopology&) = delete;

    // Builds the topology of `mesh`; false for a mesh without faces or with a face index
    // outside its vertices (the topology is then empty and not valid).
    bool Create(const ON_Mesh& mesh);
    void Destroy();

    // A topology of a mesh with faces, every record consistent with the mesh.
    bool IsValid(ON_TextLog* text_log = nullptr) const;
    int TopVertexCount() const { return m_topv.Count(); }
    int TopEdgeCount() const { return m_tope.Count(); }
    int TopFaceCount() const { return m_topf.Count(); }
    // Position of the topology vertex's first mesh vertex, widened to double.
    ON_3dPoint TopVertexPoint(int topv_index) const;
    // Edge joining two topology vertices, or -1.
    int TopEdge(int topv0, int topv1) const;

private:
    ON_SimpleArray<int> m_vi_pool; // backs ON_MeshTopologyVertex::m_vi
    ON_SimpleArray<int> m_ei_pool; // backs ON_MeshTopologyVertex::m_topei
    ON_SimpleArray<int> m_fi_pool; // backs ON_MeshTopologyEdge::m_topfi
};
