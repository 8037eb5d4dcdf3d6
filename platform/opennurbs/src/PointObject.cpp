/*
 * A point object is valid exactly when its location is, with a note logged otherwise.
 */
#include "opennurbs/PointObject.h"

#include "opennurbs/TextLog.h"

bool ON_Point::IsValid(ON_TextLog* text_log) const
{
    const bool ok = point.IsValid();
    if (!ok && text_log)
        text_log->Print("ON_Point::point is not a valid location.\n");
    return ok;
}
