#pragma once
// A reader of ACIS text (SAT): finds the bodies of a file, tells what each holds, and gives
// each as SAT text of its own; and the tidying of one body's text.
#include <string>
#include <vector>

#include "drawing/OdResult.h"

struct SatBody
{
    enum Kind
    {
        kRegion,  // faces on one plane, two-sided
        kSurface, // other two-sided faces
        kSolid,   // one-sided faces: the skin of a volume
        kBody     // wires, mixed faces or nothing
    };
    Kind kind = kBody;
    std::string sat;
};

// eOk with one entry per body; eNotAnAcisFile for text that is not SAT, or whose records point
// at records it lacks; eEndOfFile when the end marker is missing (a cut-off file).
OdResult readSatBodies(const std::string& text, std::vector<SatBody>& bodies);

// Tidies the SAT text of one body (as readSatBodies gives it): geometry records (points, curves,
// surfaces) that repeat another exactly are merged into it, the pointers to them redirected, and
// records the body does not reach are dropped. The shape stays the same; the text may only
// shrink. eOk with the tidied text; the errors of readSatBodies for text that is not one body.
OdResult cleanSatBody(const std::string& sat, std::string& cleaned);
