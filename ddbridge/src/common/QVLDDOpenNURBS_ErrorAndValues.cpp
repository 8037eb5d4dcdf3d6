// QVLDDOpenNURBS's form, its error text, and the one home of every value conversion between
// openNURBS and the drawing SDK: points, vectors, point arrays and 4 x 4 transformations.
#include "DrawingSdk.h"
#include "QVLDDOpenNURBS.h"

namespace
{
// The reason of the most recent failure of any QVLDDOpenNURBS operation.
CString g_strQVLDDOpenNURBSError;
} // namespace

// Assignment copies nothing and hands back the target, because the error text lives in the
// file-wide string and not in any object.
QVLDDOpenNURBS::QVLDDOpenNURBS() = default;
QVLDDOpenNURBS::~QVLDDOpenNURBS() = default;
QVLDDOpenNURBS& QVLDDOpenNURBS::operator=(const QVLDDOpenNURBS&)
{
    return *this;
}

// Returns a copy of the shared text as the last SetError call left it; nothing here clears it, so
// an old reason stays after later successes.
CString QVLDDOpenNURBS::GetError()
{
    return g_strQVLDDOpenNURBSError;
}

void QVLDDOpenNURBS::SetError(const CString& text)
{
    g_strQVLDDOpenNURBSError = text;
}

// Component-wise copy with no scaling or change of axes, so a round trip through GetON_3dPoint
// gives back the same three doubles.
OdGePoint3d QVLDDOpenNURBS::GetOdGePoint3d(const ON_3dPoint& point)
{
    return OdGePoint3d(point.x, point.y, point.z);
}

OdGeVector3d QVLDDOpenNURBS::GetOdGeVector3d(const ON_3dVector& vector)
{
    return OdGeVector3d(vector.x, vector.y, vector.z);
}

// Reserving the full count first avoids regrowth while appending; an empty input gives an empty
// array.
OdGePoint3dArray QVLDDOpenNURBS::GetOdGePoint3dArray(const ON_3dPointArray& points)
{
    OdGePoint3dArray result;
    result.reserve(static_cast<unsigned int>(points.Count()));
    for (int i = 0; i < points.Count(); ++i)
        result.append(GetOdGePoint3d(points[i]));
    return result;
}

// Cell (row, column) of the openNURBS transformation goes to cell (row, column) of the matrix with
// no transpose, so all 16 values, the bottom row included, carry over unchanged.
OdGeMatrix3d QVLDDOpenNURBS::GetOdGeMatrix3d(const ON_Xform& xform)
{
    OdGeMatrix3d matrix;
    for (unsigned int row = 0; row < 4; ++row)
        for (unsigned int column = 0; column < 4; ++column)
            matrix(row, column) = xform.m_xform[row][column];
    return matrix;
}

ON_3dPoint QVLDDOpenNURBS::GetON_3dPoint(const OdGePoint3d& point)
{
    return ON_3dPoint(point.x, point.y, point.z);
}

ON_3dVector QVLDDOpenNURBS::GetON_3dVector(const OdGeVector3d& vector)
{
    return ON_3dVector(vector.x, vector.y, vector.z);
}

// Capacity is set once from the source length; conversion keeps the source order.
ON_3dPointArray QVLDDOpenNURBS::GetON_3dPointArray(const OdGePoint3dArray& points)
{
    ON_3dPointArray result;
    result.SetCapacity(static_cast<int>(points.length()));
    for (unsigned int i = 0; i < points.length(); ++i)
        result.Append(GetON_3dPoint(points.at(i)));
    return result;
}

// The exact inverse of GetOdGeMatrix3d: the same cell-by-cell copy, so converting there and back
// gives the same 16 values.
ON_Xform QVLDDOpenNURBS::GetON_Xform(const OdGeMatrix3d& matrix)
{
    ON_Xform xform;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            xform.m_xform[row][column] =
                matrix(static_cast<unsigned int>(row), static_cast<unsigned int>(column));
    return xform;
}
