// Erasing members of a selection set (one by position, all, or the meshes), the mesh test, and
// the audit report.
#include "DrawingSdk.h"
#include "common/BridgeErrors.h"
#include "QVLDD.h"
#include "framework/MessageBox.h"

namespace
{
// Walks the set in its own order, opening every member for write; `visit` gets the member as an
// entity (null when it is no entity) and returns false to end the walk.
template <class Visit> void WalkForWrite(const OdSmartPtr<OdDbSelectionSet>& set, Visit&& visit)
{
    OdDbSelectionSetIteratorPtr iterator = set->newIterator();
    for (; !iterator->done(); iterator->next())
    {
        OdDbObjectPtr object = iterator->objectId().safeOpenObject(OdDb::kForWrite, false);
        if (!visit(OdDbEntity::cast(object)))
            return;
    }
}

const wchar_t* const kMeshClassNames[] = {L"AcDbFace", L"AcDbSolid", L"AcDbPolyFaceMesh", L"AcDbPolygonMesh"};
} // namespace

int QVLDD::EraseEntityInSelectionSet(OdSmartPtr<OdDbSelectionSet> set, int index)
{
    return ddbridge::GuardedQVLDD(
        [&]
        {
            // Counts every member passed, entity or not.
            int position = 0;
            WalkForWrite(set,
                         [&](const OdDbEntityPtr& entity)
                         {
                             if (!entity.isNull() && position == index)
                             {
                                 entity->erase(true);
                                 return false;
                             }
                             ++position;
                             return true;
                         });
            return 1;
        });
}

int QVLDD::EraseEntitiesInSelectionSet(OdSmartPtr<OdDbSelectionSet> set)
{
    return ddbridge::GuardedQVLDD(
        [&]
        {
            WalkForWrite(set,
                         [](const OdDbEntityPtr& entity)
                         {
                             if (!entity.isNull())
                                 entity->erase(true);
                             return true;
                         });
            return 1;
        });
}

int QVLDD::EraseMeshesInSelectionSet(OdSmartPtr<OdDbSelectionSet> set)
{
    return ddbridge::GuardedQVLDD(
        [&]
        {
            WalkForWrite(set,
                         [](const OdDbEntityPtr& entity)
                         {
                             if (!entity.isNull() && IsMesh(entity) == 1)
                                 entity->erase(true);
                             return true;
                         });
            return 1;
        });
}

int QVLDD::IsMesh(OdSmartPtr<OdDbEntity> entity)
{
    const OdString& className = entity->isA()->name();
    for (const wchar_t* meshClassName : kMeshClassNames)
        if (className == meshClassName)
            return 1;
    return 0;
}

void QVLDD::ShowAudit(OdSmartPtr<OdDbDatabase> db)
{
    OdDbAuditInfo auditInfo;
    db->auditDatabase(&auditInfo);
    CString report;
    report.Format(L"AUDIT REPORT\n\nEntities processed : %d\nErrors found : %d\nErrors fixed : %d",
                  auditInfo.numEntities(), auditInfo.numErrors(), auditInfo.numFixes());
    AfxMessageBox(report, MB_OK, 0);
}
