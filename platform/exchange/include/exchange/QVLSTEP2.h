#pragma once
// STEP reader of the exchange library.
#include <TopTools_HSequenceOfShape.hxx>

#include "exchange/ExchangeExport.h"
#include "framework/CString.h"

class EXCHANGE_API QVLSTEP2
{
public:
    // As QVLIGES2::Read, for STEP files.
    static int Read(const CString& path, Handle(TopTools_HSequenceOfShape) shapes, int openCompounds);
    // The reason of the last failed Read, for the user.
    static CString GetError();
};
