#pragma once
// IGES reader of the exchange library.
#include <TopTools_HSequenceOfShape.hxx>

#include "exchange/ExchangeExport.h"
#include "framework/CString.h"

class EXCHANGE_API QVLIGES2
{
public:
    // Reads an IGES file and appends every transferred root to `shapes`. With openCompounds 1
    // a compound (or compsolid) is replaced by its sub-shapes, recursively, their locations and
    // orientations composed with the compound's. Returns 1 when at least one shape was
    // appended; 0 otherwise, with the reason in GetError(). No exception leaves it.
    static int Read(const CString& path, Handle(TopTools_HSequenceOfShape) shapes, int openCompounds);
    // The reason of the last failed Read, for the user.
    static CString GetError();
};
