#pragma once
// STL reader of the mesh-file library: STL files into openNURBS meshes.
#include "exchange/ExchangeExport.h"
#include "framework/CString.h"
#include "opennurbs.h"

class EXCHANGE_API QVLSTL
{
public:
    // Reads an ASCII or binary STL file and appends one ON_Mesh per solid of the file (an ASCII
    // "solid ... endsolid" block, or one binary header with its triangles; files made by
    // concatenating such parts give one mesh per part). Within a mesh, corners at identical
    // positions share one vertex. Returns 1 on success; 0 with the reason in GetError(), and
    // then `meshes` is left as it was. No exception leaves it.
    static int STLToMesh(CString path, ON_ClassArray<ON_Mesh>& meshes);
    // The reason of the last failed STLToMesh, for the user.
    static CString GetError();
};
