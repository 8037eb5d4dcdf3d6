#pragma once
#include "drawing/EdCommandContext.h"
#include "framework/WinTypes.h"

// The command Tarvex: asks for an exchange file and the import options, reads the file through the
// shape library and adds every element to model space of the command's drawing, reporting the
// outcome on the command line. 1 when the file was read and its geometry handed to the drawing,
// 0 on every other end. Errors of the drawing SDK are not caught here.
int ImportIGESFile(OdEdCommandContext* context, HWND* owner);
