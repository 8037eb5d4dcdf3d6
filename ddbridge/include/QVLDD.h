#pragma once
// Drawing-database utilities: error text, command-line output, colours, layers, system
// variables, entities appended to model space or a block, polyline and polyface mesh
// sub-entities, ACIS entities, selection-set erasing and audit.
//
// Every member is static. Operations that can fail return 1 on success and 0 on failure and
// leave the reason in the one error text of the class (GetError). Operations that work on a
// drawing catch the SDK's OdError and store its description; the vertex and face appenders,
// IsMesh, ShowAudit, ImportSATFile and the value helpers let it pass to the caller.
#include "ddbridge/DrawingSdkForward.h"
#include "framework/CString.h"
#include "framework/CStringArray.h"

#include "ddbridge/TarvexExport.h"

class TARVEX_API QVLDD
{
public:
    QVLDD();
    ~QVLDD();
    QVLDD& operator=(const QVLDD& other);

    // Error text, command-line output and colours

    // A copy of the reason of the last failure; empty before any failure.
    static CString GetError();
    // printf-style with wide strings ("%s" takes a wide string).
    static void SetError(const wchar_t* format, ...);
    // Writes the formatted text to the command line once, adding nothing.
    static void Print(OdEdUserIO* io, const wchar_t* format, ...);
    // Index of the first element equal to text (exact, case-sensitive), or -1.
    static int Contains(const CStringArray& array, CString text);
    static CString GetCString(const OdString& text);
    // 0 means no colour given: colour index 7. Otherwise the red, green and blue bytes.
    static OdCmColor GetOdCmColor(unsigned long rgb);

    // Adding entities to model space or a block. A null layer or colour leaves the entity's
    // own; a null id is not written. A null block means model space.

    static int AddEntityToBlock(OdSmartPtr<OdDbDatabase> db, OdSmartPtr<OdDbBlockTableRecord> block,
                                OdSmartPtr<OdDbEntity> entity, const CString* layer, const OdCmColor* colour,
                                OdDbObjectId* id);
    static int AddEntity(OdSmartPtr<OdDbDatabase> db, OdSmartPtr<OdDbEntity> entity, const CString* layer,
                         const OdCmColor* colour, OdDbObjectId* id);
    static int AddEntity(OdSmartPtr<OdDbDatabase> db, OdSmartPtr<OdDbEntity> entity, const CString& layer,
                         const unsigned long& rgb, OdDbObjectId* id);
    // Creates the layer when the drawing does not have it.
    static int SetEntityLayer(OdSmartPtr<OdDbDatabase> db, OdSmartPtr<OdDbEntity> entity,
                              const CString& layer);
    static int SetEntityColor(OdSmartPtr<OdDbDatabase> db, OdSmartPtr<OdDbEntity> entity,
                              const unsigned long& rgb);
    static int SetEntityProperties(OdSmartPtr<OdDbDatabase> db, OdSmartPtr<OdDbEntity> entity,
                                   const CString& layer, const unsigned long& rgb);

    // Layers

    // Creates the layer unless one of that name exists; id receives only a created layer's id.
    static int AddLayer(OdSmartPtr<OdDbDatabase> db, OdDbObjectId& id, const CString& name, unsigned long rgb,
                        int frozen, int locked, int off);
    // 0 when the layer does not exist and create is 0 (error text untouched).
    static int GetLayerId(OdSmartPtr<OdDbDatabase> db, const CString& name, int create, OdDbObjectId& id);
    // The null id when the layer does not exist and was not created.
    static OdDbObjectId GetLayerId(OdSmartPtr<OdDbDatabase> db, const CString& name, int create);

    // System variables. A value of another type gives 0 with the output and error text untouched.

    static int GetSystemVariable(OdSmartPtr<OdDbDatabase> db, const CString& name, CString& value);
    static int GetSystemVariable(OdSmartPtr<OdDbDatabase> db, const CString& name, double& value);
    static int GetSystemVariable(OdSmartPtr<OdDbDatabase> db, const CString& name, int& value);
    static int SetSystemVariable(OdSmartPtr<OdDbDatabase> db, const CString& name, const CString& value);
    static int SetSystemVariable(OdSmartPtr<OdDbDatabase> db, const CString& name, double value);
    // Writes the low 16 bits of value.
    static int SetSystemVariable(OdSmartPtr<OdDbDatabase> db, const CString& name, int value);

    // Vertices, faces and single-line text

    static int Add3dPolylineVertex(OdSmartPtr<OdDb3dPolyline> polyline, const OdGePoint3d& position);
    static int AddPolyFaceMeshVertex(OdSmartPtr<OdDbPolyFaceMesh> mesh, const OdGePoint3d& position);
    // Vertex numbers count from 1; 0 leaves a corner unused. Each is stored as its low 16 bits.
    static int AddPolyFaceMeshFace(OdSmartPtr<OdDbPolyFaceMesh> mesh, int vertex0, int vertex1, int vertex2,
                                   int vertex3);
    // Rotation and oblique angle in degrees.
    static int AddText(OdSmartPtr<OdDbDatabase> db, CString text, const OdGePoint3d& position, double height,
                       double rotation, double oblique, const CString* layer, const OdCmColor* colour,
                       OdDbObjectId* id);

    // ACIS entities and SAT import

    // Appends copies of the 3D solids, bodies and regions of model space, opening up block
    // references.
    static int
    GetACISEntities(OdSmartPtr<OdDbDatabase> db,
                    OdArray<OdSmartPtr<OdDbEntity>, OdObjectsAllocator<OdSmartPtr<OdDbEntity>>>& entities);
    static int
    GetACISEntity(OdSmartPtr<OdDbDatabase> db, OdSmartPtr<OdDbEntity> entity,
                  OdArray<OdSmartPtr<OdDbEntity>, OdObjectsAllocator<OdSmartPtr<OdDbEntity>>>& entities);
    static int ImportSATFile(const CString& path, OdSmartPtr<OdDbDatabase> db, int flag, const CString* layer,
                             const OdCmColor* colour);

    // Selection-set erasing, mesh test and audit report

    // index counts every member of the set, entity or not; an index out of range erases nothing.
    static int EraseEntityInSelectionSet(OdSmartPtr<OdDbSelectionSet> set, int index);
    static int EraseEntitiesInSelectionSet(OdSmartPtr<OdDbSelectionSet> set);
    static int EraseMeshesInSelectionSet(OdSmartPtr<OdDbSelectionSet> set);
    // 1 for a 3D face, 2D solid, polyface mesh or polygon mesh by exact class.
    static int IsMesh(OdSmartPtr<OdDbEntity> entity);
    static void ShowAudit(OdSmartPtr<OdDbDatabase> db);
};
