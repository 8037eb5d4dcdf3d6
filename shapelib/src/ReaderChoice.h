#pragma once
#include <TopTools_HSequenceOfShape.hxx>

#include "framework/CString.h"

namespace brelix
{
// Reads the exchange file into `shapes` with the reader its extension names (the text after
// the last '.', in any letter case: igs, iges, stp, step). 1 when the reader succeeded or no
// reader matches; 0 when the reader failed, with its reason as the library's error text.
int FileToShapes(CString path, Handle(TopTools_HSequenceOfShape) shapes);
} // namespace brelix
