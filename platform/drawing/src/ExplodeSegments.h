#pragma once
// New entities made by explode: outside any database, with the exploded entity's layer,
// colour, line type and line weight.
#include "drawing/DbArc.h"
#include "drawing/DbLine.h"

template <class T> OdSmartPtr<T> newPieceOf(const OdDbEntity& source)
{
    OdSmartPtr<T> piece = T::createObject();
    piece->setPropertiesFrom(&source);
    return piece;
}

inline OdDbLinePtr newLinePiece(const OdDbEntity& source, const OdGePoint3d& start, const OdGePoint3d& end)
{
    OdDbLinePtr line = newPieceOf<OdDbLine>(source);
    line->setStartPoint(start);
    line->setEndPoint(end);
    return line;
}

// A straight segment or, for a non-zero bulge, the arc between two vertices given in the object
// coordinate system of normal at an elevation; the piece is in world coordinates.
OdDbEntityPtr newBulgeSegmentPiece(const OdDbEntity& source, const OdGePoint2d& from, const OdGePoint2d& to,
                                   double bulge, const OdGeVector3d& normal, double elevation);
