// Adding openNURBS meshes to model space: as one polyface mesh (within the 16-bit limits of its
// vertex and face counts), or as 3D faces, lines along the edges, or points at the vertices.
#include "DrawingSdk.h"
#include "MeshIndexCheck.h"
#include "NewEntityAppender.h"
#include "QVLDDOpenNURBS.h"
#include "framework/MessageBox.h"
#include "framework/WideFormat.h"
#include "common/PointShorthands.h"

using ddbridge::Widened;

namespace
{
// The largest vertex or face count a polyface mesh can hold (signed 16-bit).
constexpr int kPolyFaceMeshLimit = 32767;

const wchar_t* const kPolyFaceMeshLimitMessage =
    L"The mesh contains %d vertices and %d faces.\n\nA PolyFace Mesh cannot contain more than 32,767 "
    L"vertices "
    L"and/or faces. Due to this limitation the mesh will be created as a set of 3D Faces and not a single "
    L"PolyFace Mesh.";

// Runs addOne(i) for every i below count; every one is tried, and the result is 0 when any failed
// (the failure's reason stays).
template <class AddOne> int AddEach(int count, AddOne addOne)
{
    int result = 1;
    for (int i = 0; i < count; ++i)
        if (!addOne(i))
            result = 0;
    return result;
}

template <class AddOne> int AddEachMesh(const ON_ClassArray<ON_Mesh>& meshes, AddOne addOne)
{
    return AddEach(meshes.Count(), [&](int i) { return addOne(meshes[i]); });
}
} // namespace

int QVLDDOpenNURBS::AddMesh(OdSmartPtr<OdDbDatabase> db, const ON_Mesh& mesh, int warning,
                            const CString* layer, const OdCmColor* colour, OdDbObjectId* id)
{
    return ddbridge::GuardedMeshOperation(
        mesh,
        [&]
        {
            const int vertexCount = mesh.VertexCount();
            const int faceCount = mesh.FaceCount();
            if (vertexCount <= kPolyFaceMeshLimit && faceCount <= kPolyFaceMeshLimit)
                return ddbridge::AppendNewEntity<OdDbPolyFaceMesh>(
                    db,
                    [&](const OdDbPolyFaceMeshPtr& entity)
                    { return ON_Mesh_To_OdDbPolyFaceMesh(mesh, entity); },
                    layer, colour, id);
            if (warning)
                AfxMessageBox(
                    framework::FormatWide(kPolyFaceMeshLimitMessage, vertexCount, faceCount).c_str(), MB_OK);
            return AddMeshAs3DFaces(db, mesh, layer, colour);
        });
}

int QVLDDOpenNURBS::AddMeshAs3DFaces(OdSmartPtr<OdDbDatabase> db, const ON_Mesh& mesh, const CString* layer,
                                     const OdCmColor* colour)
{
    return ddbridge::GuardedMeshOperation(
        mesh,
        [&]
        {
            // A face that cannot be appended is left out and the others still go in; its reason stays.
            return AddEach(mesh.FaceCount(),
                           [&](int f)
                           {
                               OdDbFacePtr face = OdDbFace::createObject();
                               // A triangle repeats its third index as the fourth, and so its third corner.
                               for (OdUInt16 k = 0; k < 4; ++k)
                                   face->setVertexAt(k, Widened(mesh.m_V[mesh.m_F[f].vi[k]]));
                               if (!QVLDD::AddEntity(db, OdDbEntityPtr(face), layer, colour, nullptr))
                                   return ddbridge::TakeOverQVLDDError();
                               return 1;
                           });
        });
}

int QVLDDOpenNURBS::AddMeshAsLines(OdSmartPtr<OdDbDatabase> db, const ON_Mesh& mesh, const CString* layer,
                                   const OdCmColor* colour)
{
    return ddbridge::GuardedMeshOperation(
        mesh,
        [&]
        {
            // The topology holds each edge once, however many faces share it.
            const ON_MeshTopology& topology = mesh.Topology();
            return AddEach(topology.m_tope.Count(),
                           [&](int e)
                           {
                               const ON_MeshTopologyEdge& edge = topology.m_tope[e];
                               const ON_Line line(topology.TopVertexPoint(edge.m_topvi[0]),
                                                  topology.TopVertexPoint(edge.m_topvi[1]));
                               return AddLine(db, line, layer, colour, nullptr);
                           });
        });
}

int QVLDDOpenNURBS::AddMeshAsPoints(OdSmartPtr<OdDbDatabase> db, const ON_Mesh& mesh, const CString* layer,
                                    const OdCmColor* colour)
{
    return ddbridge::GuardedMeshOperation(
        mesh,
        [&]
        {
            // Vertices at one position are one topology vertex and so one point.
            const ON_MeshTopology& topology = mesh.Topology();
            return AddEach(topology.TopVertexCount(), [&](int v)
                           { return AddPoint(db, topology.TopVertexPoint(v), layer, colour, nullptr); });
        });
}

int QVLDDOpenNURBS::AddMeshes(OdSmartPtr<OdDbDatabase> db, const ON_ClassArray<ON_Mesh>& meshes, int warning,
                              const CString* layer, const OdCmColor* colour)
{
    return ddbridge::GuardedOpenNURBS(
        [&]
        {
            return AddEachMesh(meshes, [&](const ON_Mesh& mesh)
                               { return AddMesh(db, mesh, warning, layer, colour, nullptr); });
        });
}

int QVLDDOpenNURBS::AddMeshesAs3DFaces(OdSmartPtr<OdDbDatabase> db, const ON_ClassArray<ON_Mesh>& meshes,
                                       const CString* layer, const OdCmColor* colour)
{
    return ddbridge::GuardedOpenNURBS(
        [&]
        {
            return AddEachMesh(meshes, [&](const ON_Mesh& mesh)
                               { return AddMeshAs3DFaces(db, mesh, layer, colour); });
        });
}

int QVLDDOpenNURBS::AddMeshesAsLines(OdSmartPtr<OdDbDatabase> db, const ON_ClassArray<ON_Mesh>& meshes,
                                     const CString* layer, const OdCmColor* colour)
{
    return ddbridge::GuardedOpenNURBS(
        [&]
        {
            return AddEachMesh(meshes,
                               [&](const ON_Mesh& mesh) { return AddMeshAsLines(db, mesh, layer, colour); });
        });
}

int QVLDDOpenNURBS::AddMeshesAsPoints(OdSmartPtr<OdDbDatabase> db, const ON_ClassArray<ON_Mesh>& meshes,
                                      const CString* layer, const OdCmColor* colour)
{
    return ddbridge::GuardedOpenNURBS(
        [&]
        {
            return AddEachMesh(meshes,
                               [&](const ON_Mesh& mesh) { return AddMeshAsPoints(db, mesh, layer, colour); });
        });
}
