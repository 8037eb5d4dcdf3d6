#pragma once
// Shared helpers of the write-road tests: a fresh drawing, what its model space holds, a guard
// for message boxes, and small meshes.
#include <string>
#include <vector>

#include "DrawingSdk.h"
#include "QVLDD.h"
#include "QVLDDOpenNURBS.h"
#include "framework/ScriptedUserInterface.h"
#include "testsupport/BridgeErrorText.h"

namespace ddbridge_test
{
inline std::wstring Text(const CString& text)
{
    return std::wstring(text.GetString(), static_cast<size_t>(text.GetLength()));
}

inline std::wstring Text(const OdString& text)
{
    return text.str();
}

using testsupport::ErrorTextGuard;

// Message boxes are recorded and answered with their default button while the guard lives.
class MessageBoxRecorder
{
public:
    MessageBoxRecorder() : m_active(m_ui) {}
    const std::vector<framework::MessageBoxRequest>& Boxes() const { return m_ui.MessageBoxes(); }

private:
    framework::ScriptedUserInterface m_ui;
    framework::ScopedUserInterface m_active;
};

inline OdDbDatabasePtr NewDrawing()
{
    return OdDbDatabase::createObject();
}

inline std::vector<OdDbObjectId> ModelSpaceIds(OdDbDatabase* db)
{
    std::vector<OdDbObjectId> ids;
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
        ids.push_back(it->objectId());
    return ids;
}

inline std::vector<OdDbEntityPtr> ModelSpaceEntities(OdDbDatabase* db)
{
    std::vector<OdDbEntityPtr> entities;
    for (const OdDbObjectId& id : ModelSpaceIds(db))
        entities.push_back(OdDbEntityPtr(id.safeOpenObject()));
    return entities;
}

// The run-time class names of model space's entities, in order ("AcDbLine", ...).
inline std::vector<std::wstring> ModelSpaceClassNames(OdDbDatabase* db)
{
    std::vector<std::wstring> names;
    for (const OdDbEntityPtr& entity : ModelSpaceEntities(db))
        names.push_back(entity->isA()->name().str());
    return names;
}

inline size_t CountOf(const std::vector<std::wstring>& names, const wchar_t* name)
{
    size_t count = 0;
    for (const std::wstring& n : names)
        count += n == name ? 1 : 0;
    return count;
}

// `vertexCount` vertices along a zig-zag strip and `faceCount` triangles over consecutive
// vertices, wrapping round when there are more faces than the strip has.
inline ON_Mesh StripMesh(int vertexCount, int faceCount)
{
    ON_Mesh mesh(faceCount, vertexCount, false, false);
    for (int v = 0; v < vertexCount; ++v)
        mesh.SetVertex(v, ON_3dPoint(v / 2, v % 2, 0.0));
    for (int f = 0; f < faceCount; ++f)
    {
        const int k = f % (vertexCount - 2);
        mesh.SetTriangle(f, k, k + 1, k + 2);
    }
    return mesh;
}

// Two triangles sharing the edge (1,0,0)-(0,1,0); with `repeatSharedCorners` each triangle has
// vertices of its own, the shared corners stored twice at identical positions.
inline ON_Mesh TwoTriangles(bool repeatSharedCorners)
{
    ON_Mesh mesh;
    mesh.SetVertex(0, ON_3dPoint(0, 0, 0));
    mesh.SetVertex(1, ON_3dPoint(1, 0, 0));
    mesh.SetVertex(2, ON_3dPoint(0, 1, 0));
    mesh.SetVertex(3, ON_3dPoint(1, 1, 0));
    mesh.SetTriangle(0, 0, 1, 2);
    if (!repeatSharedCorners)
    {
        mesh.SetTriangle(1, 1, 3, 2);
        return mesh;
    }
    mesh.SetVertex(4, ON_3dPoint(1, 0, 0));
    mesh.SetVertex(5, ON_3dPoint(0, 1, 0));
    mesh.SetTriangle(1, 4, 3, 5);
    return mesh;
}
} // namespace ddbridge_test
