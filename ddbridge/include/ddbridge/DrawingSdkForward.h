#pragma once
// The drawing SDK names that the bridge's interface mentions, declared without their classes:
// a file that only calls the bridge does not compile the whole SDK. The smart pointer and array
// templates come with their own (small) headers; a caller that opens entities includes
// DrawingSdk.h itself.
#include "drawing/OdArray.h"
#include "drawing/SmartPtr.h"

class OdCmColor;
class OdDb3dPolyline;
class OdDbArc;
class OdDbBlockTableRecord;
class OdDbCircle;
class OdDbDatabase;
class OdDbEllipse;
class OdDbEntity;
class OdDbFace;
class OdDbHatch;
class OdDbLine;
class OdDbMText;
class OdDbMline;
class OdDbObjectId;
class OdDbPoint;
class OdDbPolyFaceMesh;
class OdDbPolygonMesh;
class OdDbPolyline;
class OdDb2dPolyline;
class OdDbRay;
class OdDbSelectionSet;
class OdDbSolid;
class OdDbSpline;
class OdDbText;
class OdDbUserIO;
class OdDbXline;
class OdEdUserIO;
class OdGeMatrix3d;
class OdGeNurbCurve3d;
class OdGePoint3d;
class OdGeVector3d;
class OdString;
