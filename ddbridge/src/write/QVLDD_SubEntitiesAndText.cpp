// Vertices and face records of new 3D polylines and polyface meshes, and single-line text.
#include <cstdint>

#include "DrawingSdk.h"
#include "common/BridgeErrors.h"
#include "QVLDD.h"

namespace
{
// Face records hold 16-bit vertex numbers: the low 16 bits of the caller's int.
OdInt16 Low16Bits(int value)
{
    // Masks to the low 16 bits as unsigned, then reads them as signed: 65535 becomes -1, 65536
    // becomes 0, and -1 keeps all 16 bits set and stays -1.
    return static_cast<OdInt16>(static_cast<std::uint16_t>(static_cast<unsigned int>(value) & 0xFFFFu));
}

double DegreesToRadians(double degrees)
{
    // Rotation and oblique arrive in degrees and the entity takes radians, so 90 becomes about
    // 1.5708.
    return degrees * 3.141592653589793 / 180.0;
}
} // namespace

// Creates a vertex at the position and appends it to the polyline; the result is 1 whatever the
// append does.
int QVLDD::Add3dPolylineVertex(OdSmartPtr<OdDb3dPolyline> polyline, const OdGePoint3d& position)
{
    OdDb3dPolylineVertexPtr vertex = OdDb3dPolylineVertex::createObject();
    vertex->setPosition(position);
    polyline->appendVertex(vertex.get());
    return 1;
}

int QVLDD::AddPolyFaceMeshVertex(OdSmartPtr<OdDbPolyFaceMesh> mesh, const OdGePoint3d& position)
{
    OdDbPolyFaceMeshVertexPtr vertex = OdDbPolyFaceMeshVertex::createObject();
    vertex->setPosition(position);
    mesh->appendVertex(vertex.get());
    return 1;
}

int QVLDD::AddPolyFaceMeshFace(OdSmartPtr<OdDbPolyFaceMesh> mesh, int vertex0, int vertex1, int vertex2,
                               int vertex3)
{
    OdDbFaceRecordPtr face = OdDbFaceRecord::createObject();
    const int corners[4] = {vertex0, vertex1, vertex2, vertex3};
    // Corners are set in order 0 to 3, each as the low 16 bits of its argument, so a number above
    // 32767 wraps (32768 becomes -32768).
    for (OdUInt16 corner = 0; corner < 4; ++corner)
        face->setVertexAt(corner, Low16Bits(corners[corner]));
    mesh->appendFaceRecord(face.get());
    return 1;
}

int QVLDD::AddText(OdSmartPtr<OdDbDatabase> db, CString text, const OdGePoint3d& position, double height,
                   double rotation, double oblique, const CString* layer, const OdCmColor* colour,
                   OdDbObjectId* id)
{
    // The whole build runs inside ddbridge::GuardedQVLDD, whose result is returned; AddEntity puts
    // the finished text into the drawing with the layer, colour and id.
    return ddbridge::GuardedQVLDD(
        [&]
        {
            OdDbTextPtr entity = OdDbText::createObject();
            // The length is passed with the buffer, so the CString's own character count decides
            // where the text ends.
            entity->setTextString(OdString(text.GetString(), text.GetLength()));
            entity->setPosition(position);
            entity->setHeight(height);
            entity->setRotation(DegreesToRadians(rotation));
            entity->setOblique(DegreesToRadians(oblique));
            return AddEntity(db, OdDbEntityPtr(entity), layer, colour, id);
        });
}
