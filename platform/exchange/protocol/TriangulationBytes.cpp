/*
 * Writes the triangulations of an indexed set of faces as a face count, then for each triangulated
 * face a header with its index, edge count, node and triangle counts and deflection, followed by
 * nodes as three doubles and triangles as three int32 indices. Attaching parses and checks every
 * block before it changes any face.
 */
#include "TriangulationBytes.h"

#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Poly_Triangulation.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <cstdint>
#include <utility>
#include <vector>

#include "WorkerFrames.h"

namespace exchange
{
namespace
{
// It is passed whole to Put and Get, so its layout is part of the payload format.
struct FaceHeader
{
    std::uint32_t face;
    std::uint32_t edges;
    std::uint32_t nodes;
    std::uint32_t triangles;
    double deflection;
};

// It counts each edge as the explorer meets it, and both sides count the same way, which is all
// the check needs.
std::uint32_t EdgeCount(const TopoDS_Shape& face)
{
    std::uint32_t edges = 0;
    for (TopExp_Explorer it(face, TopAbs_EDGE); it.More(); it.Next())
        ++edges;
    return edges;
}
} // namespace

void MapFaces(const TopoDS_Shape& shape, TopTools_IndexedMapOfShape& faces)
{
    // The triangulation belongs to the face itself, not to one placement of it.
    for (TopExp_Explorer it(shape, TopAbs_FACE); it.More(); it.Next())
        faces.Add(it.Current().Located(TopLoc_Location()).Oriented(TopAbs_FORWARD));
}

std::string TriangulationsToBytes(const TopTools_IndexedMapOfShape& faces)
{
    PayloadWriter out;
    out.Put(static_cast<std::uint32_t>(faces.Extent()));
    for (Standard_Integer i = 1; i <= faces.Extent(); ++i)
    {
        TopLoc_Location location;
        const Handle(Poly_Triangulation)& mesh = BRep_Tool::Triangulation(TopoDS::Face(faces(i)), location);
        // A face without triangles gets no block, but the count written above still covers every
        // face.
        if (mesh.IsNull() || mesh->NbTriangles() == 0)
            continue;
        out.Put(FaceHeader{static_cast<std::uint32_t>(i), EdgeCount(faces(i)),
                           static_cast<std::uint32_t>(mesh->NbNodes()),
                           static_cast<std::uint32_t>(mesh->NbTriangles()), mesh->Deflection()});
        for (Standard_Integer n = 1; n <= mesh->NbNodes(); ++n)
        {
            const gp_Pnt node = mesh->Node(n);
            out.Put(node.X()).Put(node.Y()).Put(node.Z());
        }
        for (Standard_Integer t = 1; t <= mesh->NbTriangles(); ++t)
        {
            Standard_Integer a = 0, b = 0, c = 0;
            mesh->Triangle(t).Get(a, b, c);
            out.Put(static_cast<std::int32_t>(a))
                .Put(static_cast<std::int32_t>(b))
                .Put(static_cast<std::int32_t>(c));
        }
    }
    return std::move(out.Bytes());
}

bool AttachTriangulations(std::string_view bytes, const TopTools_IndexedMapOfShape& faces)
{
    PayloadReader in(bytes);
    std::uint32_t faceCount = 0;
    if (!in.Get(faceCount) || faceCount != static_cast<std::uint32_t>(faces.Extent()))
        return false;
    std::vector<std::pair<Standard_Integer, Handle(Poly_Triangulation)>> meshes;
    while (in.Left() > 0)
    {
        FaceHeader header{};
        if (!in.Get(header) || header.face < 1 || header.face > faceCount || header.nodes == 0 ||
            header.triangles == 0)
            return false;
        const Standard_Integer face = static_cast<Standard_Integer>(header.face);
        // A different edge count means this index names some other face here, so the whole payload
        // is refused.
        if (header.edges != EdgeCount(faces(face)))
            return false;
        // For example, 4 nodes and 2 triangles need 4 × 24 + 2 × 12 = 120 bytes; checking this
        // once means the reads of single values below cannot run short.
        const std::size_t needed = std::size_t(header.nodes) * 3 * sizeof(double) +
                                   std::size_t(header.triangles) * 3 * sizeof(std::int32_t);
        if (in.Left() < needed)
            return false;
        Handle(Poly_Triangulation) mesh =
            new Poly_Triangulation(static_cast<Standard_Integer>(header.nodes),
                                   static_cast<Standard_Integer>(header.triangles), Standard_False);
        for (Standard_Integer n = 1; n <= static_cast<Standard_Integer>(header.nodes); ++n)
        {
            double xyz[3];
            in.Get(xyz);
            mesh->SetNode(n, gp_Pnt(xyz[0], xyz[1], xyz[2]));
        }
        const Standard_Integer nodes = static_cast<Standard_Integer>(header.nodes);
        for (Standard_Integer t = 1; t <= static_cast<Standard_Integer>(header.triangles); ++t)
        {
            std::int32_t corner[3];
            in.Get(corner);
            for (std::int32_t index : corner)
                if (index < 1 || index > nodes)
                    return false;
            mesh->SetTriangle(t, Poly_Triangle(corner[0], corner[1], corner[2]));
        }
        mesh->Deflection(header.deflection);
        meshes.emplace_back(face, mesh);
    }
    // Faces are updated only after every block has parsed, so a failure partway through leaves
    // every face as it was.
    BRep_Builder builder;
    for (const auto& [face, mesh] : meshes)
        builder.UpdateFace(TopoDS::Face(faces(face)), mesh);
    return true;
}
} // namespace exchange
