/*
 * Connects openNURBS geometry and drawing entities through static calls only. The value converters
 * copy points, vectors, point arrays and transforms in each direction. The *_To_OdDb* converters
 * fill entities that the caller made, and the Add* operations build an entity and hand it to
 * QVLDD::AddEntity. The *_To_ON_* converters and the selection-set readers go the other way. Every
 * failure writes the single error text through SetError, which ddbridge's StoreOpenNURBSError,
 * TakeOverQVLDDError and GuardedOpenNURBS call. Because all operations share that text, a caller
 * should read GetError right after the failing call, before another failure replaces it.
 */
#pragma once
// Conversions between openNURBS geometry and drawing entities in both directions, adding
// openNURBS geometry to model space, and readers of selection sets into openNURBS arrays.
//
// Every member is static. Operations that can fail return 1 on success and 0 on failure and
// leave the reason in the one error text of the class (GetError): an OdError's description,
// a message of the operation's own, or a copy of QVLDD::GetError() when a QVLDD call failed.
// The layer (null: not set), colour (null: as created) and id (null: not wanted) arguments of
// the adding operations go to QVLDD::AddEntity unchanged.
#include "ddbridge/DrawingSdkForward.h"
#include "opennurbs.h"
#include "framework/CString.h"

#include "ddbridge/TarvexExport.h"

// No data member is declared, so an object of this class carries no state; all shared state is the
// static error text behind GetError and SetError.
class TARVEX_API QVLDDOpenNURBS
{
public:
    QVLDDOpenNURBS();
    ~QVLDDOpenNURBS();
    // With no data members, an assignment has nothing of its own to copy; the error text stays
    // shared whichever object is assigned.
    QVLDDOpenNURBS& operator=(const QVLDDOpenNURBS& other);

    // Error text and value conversions (exact copies of every coordinate)

    static CString GetError();
    // Takes finished text with no format arguments, unlike QVLDD::SetError. The ddbridge helpers
    // turn an OdError's description into a CString through QVLDD::GetCString, or wrap a wide
    // message in a CString, before passing it here.
    static void SetError(const CString& text);
    static OdGePoint3d GetOdGePoint3d(const ON_3dPoint& point);
    static OdGeVector3d GetOdGeVector3d(const ON_3dVector& vector);
    static OdArray<OdGePoint3d, OdMemoryAllocator<OdGePoint3d>>
    GetOdGePoint3dArray(const ON_3dPointArray& points);
    // Both sides are 4-by-4 matrices of doubles, so with every entry copied exactly, GetON_Xform
    // undoes this conversion.
    static OdGeMatrix3d GetOdGeMatrix3d(const ON_Xform& xform);
    // The inverse of GetOdGePoint3d, so a point sent one way and back comes out unchanged.
    static ON_3dPoint GetON_3dPoint(const OdGePoint3d& point);
    static ON_3dVector GetON_3dVector(const OdGeVector3d& vector);
    static ON_3dPointArray
    GetON_3dPointArray(const OdArray<OdGePoint3d, OdMemoryAllocator<OdGePoint3d>>& points);
    static ON_Xform GetON_Xform(const OdGeMatrix3d& matrix);

    // Building meshes face by face: a face is appended with its own vertices only when it
    // survives the mesh clean-up.

    static void Clean(ON_Mesh& mesh);
    // The triangle brings three vertices of its own, so two triangles that share an edge add six
    // vertices to the mesh, not four.
    static int AddTriangle(ON_Mesh& mesh, const ON_3dPoint& p0, const ON_3dPoint& p1, const ON_3dPoint& p2);
    // A quad that survives the clean-up adds four vertices of its own, even where a corner equals
    // one already in the mesh.
    static int AddQuad(ON_Mesh& mesh, const ON_3dPoint& p0, const ON_3dPoint& p1, const ON_3dPoint& p2,
                       const ON_3dPoint& p3);
    // A quad when p3 is a valid point, else a triangle of the first three.
    static int AddFace(ON_Mesh& mesh, const ON_3dPoint& p0, const ON_3dPoint& p1, const ON_3dPoint& p2,
                       const ON_3dPoint& p3);

    // openNURBS-to-entity converters: fill an entity that the caller created; append nothing.

    static int ON_Point_To_OdDbPoint(const ON_Point& point, OdSmartPtr<OdDbPoint> entity);
    // The entity must already exist. The converter only writes geometry into it, and the caller
    // appends it, for example through QVLDD::AddEntity.
    static int ON_Line_To_OdDbLine(const ON_Line& line, OdSmartPtr<OdDbLine> entity);
    static int ON_Arc_To_OdDbArc(const ON_Arc& arc, OdSmartPtr<OdDbArc> entity);
    static int ON_Circle_To_OdDbCircle(const ON_Circle& circle, OdSmartPtr<OdDbCircle> entity);
    // The target is a spline entity, the drawing's own NURBS form, so the control points, knots
    // and degree have a direct place to go.
    static int ON_NurbsCurve_To_OdDbSpline(const ON_NurbsCurve& curve, OdSmartPtr<OdDbSpline> entity);
    static int ON_Polyline_To_OdDb3dPolyline(const ON_Polyline& polyline, OdSmartPtr<OdDb3dPolyline> entity);
    // QVLDD stores each polyface vertex number as its low 16 bits. That is why AddMesh only uses a
    // single polyface mesh up to 32,767, the largest positive signed 16-bit number.
    static int ON_Mesh_To_OdDbPolyFaceMesh(const ON_Mesh& mesh, OdSmartPtr<OdDbPolyFaceMesh> entity);
    // A 3D face has at most four corners, and they come from the array rather than from separate
    // point arguments.
    static int Points_To_OdDbFace(const ON_3dPointArray& points, OdSmartPtr<OdDbFace> entity);
    // A 2D solid also has up to four corners, taken from the array in the same way as for
    // Points_To_OdDbFace.
    static int Points_To_OdDbSolid(const ON_3dPointArray& points, OdSmartPtr<OdDbSolid> entity);

    // Text entities

    static int ON_TextEntity_To_OdDbText(const ON_TextEntity& text, OdSmartPtr<OdDbText> entity);
    static int ON_TextEntity2_To_OdDbText(const ON_TextEntity2& text, OdSmartPtr<OdDbText> entity);
    // The font is passed by value as a name for the multiline text. ON_TextEntity2_To_OdDbMText
    // below takes it the same way.
    static int ON_TextEntity_To_OdDbMText(const ON_TextEntity& text, OdSmartPtr<OdDbMText> entity,
                                          CString font);
    static int ON_TextEntity2_To_OdDbMText(const ON_TextEntity2& text, OdSmartPtr<OdDbMText> entity,
                                           CString font);
    // Unlike the text converters above, this builds the entity itself and adds it to a drawing, so
    // it takes a database instead of an entity.
    static int AddTextEntity(OdSmartPtr<OdDbDatabase> db, const ON_TextEntity& text, const CString* layer,
                             const OdCmColor* colour, OdDbObjectId* id);
    static int AddTextEntity2(OdSmartPtr<OdDbDatabase> db, const ON_TextEntity2& text, const CString* layer,
                              const OdCmColor* colour, OdDbObjectId* id);

    // Adding curves and points to model space

    static int AddPoint(OdSmartPtr<OdDbDatabase> db, const ON_3dPoint& point, const CString* layer,
                        const OdCmColor* colour, OdDbObjectId* id);
    // Builds a line and passes it to QVLDD::AddEntity with layer, colour and id. When that call
    // fails, QVLDD's reason becomes this class's error text.
    static int AddLine(OdSmartPtr<OdDbDatabase> db, const ON_Line& line, const CString* layer,
                       const OdCmColor* colour, OdDbObjectId* id);
    static int AddCircle(OdSmartPtr<OdDbDatabase> db, const ON_Circle& circle, const CString* layer,
                         const OdCmColor* colour, OdDbObjectId* id);
    // Takes a whole ON_Arc, so the arc's plane, radius and angles arrive together in one argument.
    static int AddArc(OdSmartPtr<OdDbDatabase> db, const ON_Arc& arc, const CString* layer,
                      const OdCmColor* colour, OdDbObjectId* id);
    // A curve that is straight or circular within 1e-12 becomes a line, circle or arc.
    static int AddNurbsCurve(OdSmartPtr<OdDbDatabase> db, const ON_NurbsCurve& curve, const CString* layer,
                             const OdCmColor* colour, OdDbObjectId* id);
    // The added entity is a 3D polyline, the kind that ON_Polyline_To_OdDb3dPolyline fills.
    static int AddPolyline(OdSmartPtr<OdDbDatabase> db, const ON_Polyline& polyline, const CString* layer,
                           const OdCmColor* colour, OdDbObjectId* id);

    // Adding meshes to model space

    // One polyface mesh for at most 32,767 vertices and 32,767 faces, else 3D faces (with a
    // message first when warning is non-zero).
    static int AddMesh(OdSmartPtr<OdDbDatabase> db, const ON_Mesh& mesh, int warning, const CString* layer,
                       const OdCmColor* colour, OdDbObjectId* id);
    // Takes no id argument, because one mesh can give many entities and no single id could stand
    // for them.
    static int AddMeshAs3DFaces(OdSmartPtr<OdDbDatabase> db, const ON_Mesh& mesh, const CString* layer,
                                const OdCmColor* colour);
    // Takes no id argument for the same reason as AddMeshAs3DFaces.
    static int AddMeshAsLines(OdSmartPtr<OdDbDatabase> db, const ON_Mesh& mesh, const CString* layer,
                              const OdCmColor* colour);
    static int AddMeshAsPoints(OdSmartPtr<OdDbDatabase> db, const ON_Mesh& mesh, const CString* layer,
                               const OdCmColor* colour);
    // Takes no id argument, so the ids of the entities it creates are not reported to the caller.
    static int AddMeshes(OdSmartPtr<OdDbDatabase> db, const ON_ClassArray<ON_Mesh>& meshes, int warning,
                         const CString* layer, const OdCmColor* colour);
    static int AddMeshesAs3DFaces(OdSmartPtr<OdDbDatabase> db, const ON_ClassArray<ON_Mesh>& meshes,
                                  const CString* layer, const OdCmColor* colour);
    static int AddMeshesAsLines(OdSmartPtr<OdDbDatabase> db, const ON_ClassArray<ON_Mesh>& meshes,
                                const CString* layer, const OdCmColor* colour);
    static int AddMeshesAsPoints(OdSmartPtr<OdDbDatabase> db, const ON_ClassArray<ON_Mesh>& meshes,
                                 const CString* layer, const OdCmColor* colour);

    // Object attributes and colours

    // The entity's colour and its layer name (in m_url).
    static ON_3dmObjectAttributes GetON_3dmObjectAttributes(OdSmartPtr<OdDbEntity> entity);
    // An OdCmColor holds only a colour, so the layer name that GetON_3dmObjectAttributes puts in
    // m_url has no place in the result.
    static OdCmColor GetOdCmColor(const ON_3dmObjectAttributes& attributes);

    // Entity-to-openNURBS converters. A non-null attributes pointer receives the entity's
    // colour and layer after the geometry.

    static int OdDbPoint_To_ON_Point(OdSmartPtr<OdDbPoint> entity, ON_Point& point,
                                     ON_3dmObjectAttributes* attributes);
    // Gives a bare position, whereas OdDbPoint_To_ON_Point fills an ON_Point object.
    static int OdDbPoint_To_ON_3dPoint(OdSmartPtr<OdDbPoint> entity, ON_3dPoint& point,
                                       ON_3dmObjectAttributes* attributes);
    // The *_ON_LineCurve forms fill a curve object that has a parameter domain. The *_ON_Line
    // forms fill a plain two-point line.
    static int OdDbLine_To_ON_LineCurve(OdSmartPtr<OdDbLine> entity, ON_LineCurve& curve,
                                        ON_3dmObjectAttributes* attributes);
    static int OdDbLine_To_ON_Line(OdSmartPtr<OdDbLine> entity, ON_Line& line,
                                   ON_3dmObjectAttributes* attributes);
    // Both output kinds are finite two-point lines, while a ray is unbounded on one side, so the
    // result can cover only part of the ray.
    static int OdDbRay_To_ON_LineCurve(OdSmartPtr<OdDbRay> entity, ON_LineCurve& curve,
                                       ON_3dmObjectAttributes* attributes);
    static int OdDbRay_To_ON_Line(OdSmartPtr<OdDbRay> entity, ON_Line& line,
                                  ON_3dmObjectAttributes* attributes);
    // An xline is unbounded in both directions, so a finite line or line curve can hold only part
    // of it.
    static int OdDbXline_To_ON_LineCurve(OdSmartPtr<OdDbXline> entity, ON_LineCurve& curve,
                                         ON_3dmObjectAttributes* attributes);
    static int OdDbXline_To_ON_Line(OdSmartPtr<OdDbXline> entity, ON_Line& line,
                                    ON_3dmObjectAttributes* attributes);
    // An mline can give several segments, so the output is an array instead of a single curve.
    static int OdDbMline_To_ON_LineCurve(OdSmartPtr<OdDbMline> entity, ON_ClassArray<ON_LineCurve>& curves,
                                         ON_3dmObjectAttributes* attributes);
    static int OdDbMline_To_ON_Line(OdSmartPtr<OdDbMline> entity, ON_ClassArray<ON_Line>& lines,
                                    ON_3dmObjectAttributes* attributes);

    // An ON_ArcCurve can hold a full circle, so a circle entity can fill either the arc-curve or
    // the circle output.
    static int OdDbCircle_To_ON_ArcCurve(OdSmartPtr<OdDbCircle> entity, ON_ArcCurve& curve,
                                         ON_3dmObjectAttributes* attributes);
    static int OdDbCircle_To_ON_Circle(OdSmartPtr<OdDbCircle> entity, ON_Circle& circle,
                                       ON_3dmObjectAttributes* attributes);
    static int OdDbArc_To_ON_Arc(OdSmartPtr<OdDbArc> entity, ON_Arc& arc, ON_3dmObjectAttributes* attributes);
    static int OdDbArc_To_ON_ArcCurve(OdSmartPtr<OdDbArc> entity, ON_ArcCurve& curve,
                                      ON_3dmObjectAttributes* attributes);

    // A lightweight polyline can have bulged arc segments, while ON_Polyline is a chain of points
    // joined by straight segments.
    static int OdDbPolyline_To_ON_PolylineCurve(OdSmartPtr<OdDbPolyline> entity, ON_PolylineCurve& curve,
                                                ON_3dmObjectAttributes* attributes);
    static int OdDbPolyline_To_ON_Polyline(OdSmartPtr<OdDbPolyline> entity, ON_Polyline& polyline,
                                           ON_3dmObjectAttributes* attributes);
    static int OdDb2dPolyline_To_ON_PolylineCurve(OdSmartPtr<OdDb2dPolyline> entity, ON_PolylineCurve& curve,
                                                  ON_3dmObjectAttributes* attributes);
    static int OdDb2dPolyline_To_ON_Polyline(OdSmartPtr<OdDb2dPolyline> entity, ON_Polyline& polyline,
                                             ON_3dmObjectAttributes* attributes);
    static int OdDb3dPolyline_To_ON_PolylineCurve(OdSmartPtr<OdDb3dPolyline> entity, ON_PolylineCurve& curve,
                                                  ON_3dmObjectAttributes* attributes);
    static int OdDb3dPolyline_To_ON_Polyline(OdSmartPtr<OdDb3dPolyline> entity, ON_Polyline& polyline,
                                             ON_3dmObjectAttributes* attributes);
    // Accepts an entity whose class has not been checked yet, unlike the typed converters above
    // it.
    static int OdDbEntity_To_ON_PolylineCurve(OdSmartPtr<OdDbEntity> entity, ON_PolylineCurve& curve,
                                              ON_3dmObjectAttributes* attributes);
    static int OdDbEntity_To_ON_Polyline(OdSmartPtr<OdDbEntity> entity, ON_Polyline& polyline,
                                         ON_3dmObjectAttributes* attributes);

    // Takes the SDK's geometric NURBS curve rather than an entity, so there are no attributes to
    // fill and no 0 or 1 result to report a failure.
    static ON_NurbsCurve GetON_NurbsCurve(const OdGeNurbCurve3d& curve);
    static int OdDbSpline_To_ON_NurbsCurve(OdSmartPtr<OdDbSpline> entity, ON_NurbsCurve& curve,
                                           ON_3dmObjectAttributes* attributes);
    // An ellipse is a rational curve, so a NURBS curve can carry it; OdDbEllipse_To_ON_Ellipse
    // gives the analytic form instead.
    static int OdDbEllipse_To_ON_NurbsCurve(OdSmartPtr<OdDbEllipse> entity, ON_NurbsCurve& curve,
                                            ON_3dmObjectAttributes* attributes);
    static int OdDbEllipse_To_ON_Ellipse(OdSmartPtr<OdDbEllipse> entity, ON_Ellipse& ellipse,
                                         ON_3dmObjectAttributes* attributes);
    static int OdDbEntity_To_ON_NurbsCurve(OdSmartPtr<OdDbEntity> entity, ON_NurbsCurve& curve,
                                           ON_3dmObjectAttributes* attributes);

    static int OdDbFace_To_ON_Mesh(OdSmartPtr<OdDbFace> entity, ON_Mesh& mesh,
                                   ON_3dmObjectAttributes* attributes);
    static int OdDbPolyFaceMesh_To_ON_Mesh(OdSmartPtr<OdDbPolyFaceMesh> entity, ON_Mesh& mesh,
                                           ON_3dmObjectAttributes* attributes);
    // A polygon mesh is an M-by-N grid of vertices, whereas a polyface mesh is a vertex list plus
    // faces, yet both fill the same ON_Mesh output.
    static int OdDbPolygonMesh_To_ON_Mesh(OdSmartPtr<OdDbPolygonMesh> entity, ON_Mesh& mesh,
                                          ON_3dmObjectAttributes* attributes);
    static int OdDbSolid_To_ON_Mesh(OdSmartPtr<OdDbSolid> entity, ON_Mesh& mesh,
                                    ON_3dmObjectAttributes* attributes);
    static int OdDbEntity_To_ON_Mesh(OdSmartPtr<OdDbEntity> entity, ON_Mesh& mesh,
                                     ON_3dmObjectAttributes* attributes);

    // A hatch comes out as an array of separate line segments rather than as one curve.
    static int OdDbHatch_To_ON_LineCurve(OdSmartPtr<OdDbHatch> entity, ON_ClassArray<ON_LineCurve>& curves,
                                         ON_3dmObjectAttributes* attributes);
    static int OdDbHatch_To_ON_Line(OdSmartPtr<OdDbHatch> entity, ON_ClassArray<ON_Line>& lines,
                                    ON_3dmObjectAttributes* attributes);
    static int OdDbText_To_ON_TextEntity(OdSmartPtr<OdDbText> entity, ON_TextEntity& text,
                                         ON_3dmObjectAttributes* attributes);
    static int OdDbText_To_ON_TextEntity2(OdSmartPtr<OdDbText> entity, ON_TextEntity2& text,
                                          ON_3dmObjectAttributes* attributes);

    // Readers of selection sets by kind. clearFirst exactly 1 empties the output (and the
    // attributes array) first.

    static int GetPointsFromSelectionSet(OdSmartPtr<OdDbSelectionSet> set, ON_3dPointArray& points,
                                         ON_ClassArray<ON_3dmObjectAttributes>* attributes, int clearFirst);
    // Only a clearFirst of exactly 1 empties the outputs. A value of 2 or -1 keeps what the arrays
    // already hold and appends after it.
    static int GetLinesFromSelectionSet(OdSmartPtr<OdDbSelectionSet> set, ON_ClassArray<ON_Line>& lines,
                                        ON_ClassArray<ON_3dmObjectAttributes>* attributes, int clearFirst);
    static int GetPolylinesFromSelectionSet(OdSmartPtr<OdDbSelectionSet> set,
                                            ON_ClassArray<ON_Polyline>& polylines,
                                            ON_ClassArray<ON_3dmObjectAttributes>* attributes,
                                            int clearFirst);
    static int GetCirclesFromSelectionSet(OdSmartPtr<OdDbSelectionSet> set, ON_ClassArray<ON_Circle>& circles,
                                          ON_ClassArray<ON_3dmObjectAttributes>* attributes, int clearFirst);
    static int GetArcsFromSelectionSet(OdSmartPtr<OdDbSelectionSet> set, ON_ClassArray<ON_Arc>& arcs,
                                       ON_ClassArray<ON_3dmObjectAttributes>* attributes, int clearFirst);
    static int GetNurbsCurvesFromSelectionSet(OdSmartPtr<OdDbSelectionSet> set,
                                              ON_ClassArray<ON_NurbsCurve>& curves,
                                              ON_ClassArray<ON_3dmObjectAttributes>* attributes,
                                              int clearFirst);
    static int GetMeshesFromSelectionSet(OdSmartPtr<OdDbSelectionSet> set, ON_ClassArray<ON_Mesh>& meshes,
                                         ON_ClassArray<ON_3dmObjectAttributes>* attributes, int clearFirst);
    static int GetTextEntitiesFromSelectionSet(OdSmartPtr<OdDbSelectionSet> set,
                                               ON_ClassArray<ON_TextEntity2>& texts,
                                               ON_ClassArray<ON_3dmObjectAttributes>* attributes,
                                               int clearFirst);
    // Reads meshes from the drawing itself rather than from a selection set, and takes no
    // attributes array and no clearFirst.
    static int GetMeshesFromDatabase(OdSmartPtr<OdDbDatabase> db, ON_ClassArray<ON_Mesh>& meshes);
    // Gets its entities by asking the user through io with the given prompt, instead of taking a
    // selection set that already exists.
    static int SelectMeshes(OdSmartPtr<OdDbUserIO> io, ON_ClassArray<ON_Mesh>& meshes,
                            ON_ClassArray<ON_3dmObjectAttributes>* attributes, CString prompt);

    // Reading all geometry from a selection set, sorted by kind.
    static int GetGeometryFromSelectionSet(OdSmartPtr<OdDbSelectionSet> set, ON_3dPointArray& points,
                                           ON_ClassArray<ON_Line>& lines,
                                           ON_ClassArray<ON_Polyline>& polylines,
                                           ON_ClassArray<ON_Circle>& circles, ON_ClassArray<ON_Arc>& arcs,
                                           ON_ClassArray<ON_NurbsCurve>& curves,
                                           ON_ClassArray<ON_Mesh>& meshes,
                                           ON_ClassArray<ON_TextEntity2>& texts, int clearFirst);
};
