#pragma once
// The shape library's interface: an IGES or STEP file into openNURBS points, curves and meshes.
#include "BrelixExport.h"
#include "framework/CString.h"
#include "opennurbs.h"

// Stateless but for the library's one error text. Every operation returns 1 on success and 0
// on failure, leaving the reason for GetError().
class BRELIX_API QVLBrelix
{
public:
    QVLBrelix();
    ~QVLBrelix();
    QVLBrelix& operator=(const QVLBrelix& other);

    // Reads the file (the reader is chosen by its extension: igs, iges, stp, step in any case;
    // any other extension reads nothing and succeeds) and appends its top-level vertices as
    // points, its edges as lines, circles, arcs or NURBS curves, and its solids, shells, faces
    // and wires by `surfaceType`: 0 meshes (a wire is skipped), 1 the curves of their edges,
    // anything else nothing. `clearFirst` exactly 1 empties the containers after a successful
    // read. 0 only when the file could not be read; the containers are then untouched. A shape
    // that cannot be converted is skipped, its reason left in the error text.
    static int FileToGeometry(CString path, ON_3dPointArray& points, ON_ClassArray<ON_Line>& lines,
                              ON_ClassArray<ON_Polyline>& polylines, ON_ClassArray<ON_Circle>& circles,
                              ON_ClassArray<ON_Arc>& arcs, ON_ClassArray<ON_NurbsCurve>& curves,
                              ON_ClassArray<ON_Mesh>& meshes, int surfaceType, int clearFirst);
    // The whole file tessellated, appended as meshes.
    static int FileToMesh(CString path, ON_ClassArray<ON_Mesh>& meshes);
    // The whole file tessellated into one mesh, which replaces `mesh`; on failure `mesh` is kept.
    static int FileToMesh(CString path, ON_Mesh& mesh);

    static CString GetError();
    static void SetError(const CString& text);
};
