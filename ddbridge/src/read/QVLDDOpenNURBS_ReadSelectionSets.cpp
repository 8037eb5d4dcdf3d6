// Readers of selection sets by kind: every entity of one kind as openNURBS geometry, each with
// its attributes when asked; and the meshes of a whole drawing or of the user's selection.
#include "DrawingSdk.h"
#include "QVLDDOpenNURBS.h"
#include "QVLDDOpenNURBS_ReadSupport.h"

using namespace ddbridge_read;

namespace
{
// The walk shared by the readers by kind. className, when given, passes over every entity of
// another exact class without a message; convert takes the entity, the working element and the
// working attributes and returns 1 when it filled them.
template <class Output, class Element, class Convert>
int ReadSelectionSet(const OdSmartPtr<OdDbSelectionSet>& set, Output& output,
                     ON_ClassArray<ON_3dmObjectAttributes>* attributesOut, int clearFirst,
                     const wchar_t* className, Convert&& convert)
{
    // The whole walk runs inside GuardedOpenNURBS, so anything thrown while opening or converting
    // an entity is left to that guard; elements appended before the throw stay in output and
    // attributesOut.
    return ddbridge::GuardedOpenNURBS(
        [&]
        {
            // Only the value 1 clears; any other value, 0 included, appends after what output and
            // attributesOut already hold. GetMeshesFromDatabase and SelectMeshes pass 0, so they
            // add to the caller's arrays.
            if (clearFirst == 1)
            {
                output.Destroy();
                if (attributesOut)
                    attributesOut->Destroy();
            }
            // One element and one attribute set are reused for every entity; each is appended only
            // after convert returns nonzero, so a conversion that fails adds nothing to either
            // array.
            Element element;
            ON_3dmObjectAttributes attributes;
            for (OdDbSelectionSetIteratorPtr it = set->newIterator(); !it->done(); it->next())
            {
                // safeOpenObject throws when the object cannot be opened, which ends the whole
                // walk rather than skipping that one object.
                OdDbObjectPtr object = it->objectId().safeOpenObject(OdDb::kForRead);
                OdSmartPtr<OdDbEntity> entity = OdDbEntity::cast(object);
                // Selected objects that are not entities are passed over without a message.
                if (entity.isNull())
                    continue;
                // With className null, every entity reaches convert and the dispatching converters
                // decide. For example, a line in a set read by GetMeshesFromSelectionSet goes to
                // OdDbEntity_To_ON_Mesh, which stores its "not a 3D Face..." message and returns
                // 0, so the line adds nothing and the walk goes on.
                if (className && !IsClass(entity, className))
                    continue;
                if (!convert(entity, element, &attributes))
                    continue;
                // The two arrays grow in step, so when attributes are asked for, index i in both
                // belongs to the same entity.
                output.Append(element);
                if (attributesOut)
                    attributesOut->Append(attributes);
            }
            // 1 even when no entity matched or converted; an empty result is the caller's to
            // check, as SelectMeshes does.
            return 1;
        });
}
} // namespace

int QVLDDOpenNURBS::GetPointsFromSelectionSet(OdSmartPtr<OdDbSelectionSet> set, ON_3dPointArray& points,
                                              ON_ClassArray<ON_3dmObjectAttributes>* attributes,
                                              int clearFirst)
{
    return ReadSelectionSet<ON_3dPointArray, ON_3dPoint>(
        set, points, attributes, clearFirst, L"AcDbPoint",
        [](const OdSmartPtr<OdDbEntity>& e, ON_3dPoint& p, ON_3dmObjectAttributes* a)
        { return OdDbPoint_To_ON_3dPoint(e, p, a); });
}

int QVLDDOpenNURBS::GetLinesFromSelectionSet(OdSmartPtr<OdDbSelectionSet> set, ON_ClassArray<ON_Line>& lines,
                                             ON_ClassArray<ON_3dmObjectAttributes>* attributes,
                                             int clearFirst)
{
    return ReadSelectionSet<ON_ClassArray<ON_Line>, ON_Line>(
        set, lines, attributes, clearFirst, L"AcDbLine",
        [](const OdSmartPtr<OdDbEntity>& e, ON_Line& l, ON_3dmObjectAttributes* a)
        { return OdDbLine_To_ON_Line(e, l, a); });
}

int QVLDDOpenNURBS::GetPolylinesFromSelectionSet(OdSmartPtr<OdDbSelectionSet> set,
                                                 ON_ClassArray<ON_Polyline>& polylines,
                                                 ON_ClassArray<ON_3dmObjectAttributes>* attributes,
                                                 int clearFirst)
{
    // No class filter: OdDbEntity_To_ON_Polyline itself accepts the lightweight, 2D and 3D
    // polyline classes and refuses the rest.
    return ReadSelectionSet<ON_ClassArray<ON_Polyline>, ON_Polyline>(
        set, polylines, attributes, clearFirst, nullptr,
        [](const OdSmartPtr<OdDbEntity>& e, ON_Polyline& p, ON_3dmObjectAttributes* a)
        { return OdDbEntity_To_ON_Polyline(e, p, a); });
}

int QVLDDOpenNURBS::GetCirclesFromSelectionSet(OdSmartPtr<OdDbSelectionSet> set,
                                               ON_ClassArray<ON_Circle>& circles,
                                               ON_ClassArray<ON_3dmObjectAttributes>* attributes,
                                               int clearFirst)
{
    return ReadSelectionSet<ON_ClassArray<ON_Circle>, ON_Circle>(
        set, circles, attributes, clearFirst, L"AcDbCircle",
        [](const OdSmartPtr<OdDbEntity>& e, ON_Circle& c, ON_3dmObjectAttributes* a)
        { return OdDbCircle_To_ON_Circle(e, c, a); });
}

int QVLDDOpenNURBS::GetArcsFromSelectionSet(OdSmartPtr<OdDbSelectionSet> set, ON_ClassArray<ON_Arc>& arcs,
                                            ON_ClassArray<ON_3dmObjectAttributes>* attributes, int clearFirst)
{
    return ReadSelectionSet<ON_ClassArray<ON_Arc>, ON_Arc>(
        set, arcs, attributes, clearFirst, L"AcDbArc",
        [](const OdSmartPtr<OdDbEntity>& e, ON_Arc& arc, ON_3dmObjectAttributes* a)
        { return OdDbArc_To_ON_Arc(e, arc, a); });
}

int QVLDDOpenNURBS::GetNurbsCurvesFromSelectionSet(OdSmartPtr<OdDbSelectionSet> set,
                                                   ON_ClassArray<ON_NurbsCurve>& curves,
                                                   ON_ClassArray<ON_3dmObjectAttributes>* attributes,
                                                   int clearFirst)
{
    // No class filter: splines and ellipses are both taken by OdDbEntity_To_ON_NurbsCurve's
    // dispatch.
    return ReadSelectionSet<ON_ClassArray<ON_NurbsCurve>, ON_NurbsCurve>(
        set, curves, attributes, clearFirst, nullptr,
        [](const OdSmartPtr<OdDbEntity>& e, ON_NurbsCurve& c, ON_3dmObjectAttributes* a)
        { return OdDbEntity_To_ON_NurbsCurve(e, c, a); });
}

int QVLDDOpenNURBS::GetMeshesFromSelectionSet(OdSmartPtr<OdDbSelectionSet> set,
                                              ON_ClassArray<ON_Mesh>& meshes,
                                              ON_ClassArray<ON_3dmObjectAttributes>* attributes,
                                              int clearFirst)
{
    // No class filter: faces, solids, polyface and polygon meshes all go through
    // OdDbEntity_To_ON_Mesh.
    return ReadSelectionSet<ON_ClassArray<ON_Mesh>, ON_Mesh>(
        set, meshes, attributes, clearFirst, nullptr,
        [](const OdSmartPtr<OdDbEntity>& e, ON_Mesh& m, ON_3dmObjectAttributes* a)
        { return OdDbEntity_To_ON_Mesh(e, m, a); });
}

int QVLDDOpenNURBS::GetTextEntitiesFromSelectionSet(OdSmartPtr<OdDbSelectionSet> set,
                                                    ON_ClassArray<ON_TextEntity2>& texts,
                                                    ON_ClassArray<ON_3dmObjectAttributes>* attributes,
                                                    int clearFirst)
{
    return ReadSelectionSet<ON_ClassArray<ON_TextEntity2>, ON_TextEntity2>(
        set, texts, attributes, clearFirst, L"AcDbText",
        [](const OdSmartPtr<OdDbEntity>& e, ON_TextEntity2& t, ON_3dmObjectAttributes* a)
        { return OdDbText_To_ON_TextEntity2(e, t, a); });
}

int QVLDDOpenNURBS::GetMeshesFromDatabase(OdSmartPtr<OdDbDatabase> database, ON_ClassArray<ON_Mesh>& meshes)
{
    // No filter is passed, and the meshes come out without attributes, appended after whatever
    // meshes already holds.
    OdSmartPtr<OdDbSelectionSet> set = OdDbSelectionSet::select(database, nullptr);
    return GetMeshesFromSelectionSet(set, meshes, nullptr, 0);
}

int QVLDDOpenNURBS::SelectMeshes(OdSmartPtr<OdDbUserIO> io, ON_ClassArray<ON_Mesh>& meshes,
                                 ON_ClassArray<ON_3dmObjectAttributes>* attributes, CString prompt)
{
    OdSmartPtr<OdDbSelectionSet> set;
    const int selected = ddbridge::GuardedOpenNURBS(
        [&]
        {
            // The pick runs inside the guard so a throw from the user prompt is handled there; a
            // null set and an empty set both count as nothing selected.
            set = io->select(OdString(prompt.GetString()), 0, nullptr, OdString::kEmpty, nullptr);
            if (set.isNull() || set->numEntities() == 0)
            {
                StoreError(L"No entities selected");
                return 0;
            }
            return 1;
        });
    if (!selected)
        return 0;
    // clearFirst is 0 here, so the picked meshes are added after what the caller's array already
    // holds.
    if (!GetMeshesFromSelectionSet(set, meshes, attributes, 0))
        return 0;
    // The count includes meshes held before the call: a caller passing a non-empty array gets 1
    // even when the pick contained no mesh, and the error here only comes when the array is still
    // empty.
    if (meshes.Count() == 0)
    {
        StoreError(L"No meshes selected");
        return 0;
    }
    return 1;
}
