/*
 * Shared helpers for the converters that turn drawing entities into openNURBS values.
 * ExplodeToLineCurves explodes an entity, converts each piece with
 * QVLDDOpenNURBS::OdDbLine_To_ON_LineCurve, and fills the attributes only after every piece has
 * converted. CopyLines then reduces those line curves to their plain lines.
 */
#include "DrawingSdk.h"
#include "QVLDDOpenNURBS_ReadSupport.h"

#include "QVLDD.h"
#include "QVLDDOpenNURBS.h"

namespace ddbridge_read
{
bool IsClass(const OdDbEntity* entity, const wchar_t* className)
{
    const OdRxClass* rxClass = entity->isA();
    // A null class pointer gives false instead of a name comparison.
    return rxClass && rxClass->name() == className;
}

void FillAttributes(const OdDbEntity* entity, ON_3dmObjectAttributes* attributes)
{
    if (attributes)
        *attributes = QVLDDOpenNURBS::GetON_3dmObjectAttributes(OdSmartPtr<OdDbEntity>(entity));
}

int ExplodeToLineCurves(const OdDbEntity* entity, const wchar_t* explodeFailure,
                        ON_ClassArray<ON_LineCurve>& curves, bool replace, ON_3dmObjectAttributes* attributes)
{
    OdRxObjectPtrArray pieces;
    if (entity->explode(pieces) != eOk)
    {
        StoreError(explodeFailure);
        return 0;
    }
    // Emptied only after the explode has succeeded, so a failed explode cannot lose earlier
    // curves.
    if (replace)
        curves.Destroy();
    ON_LineCurve curve;
    for (unsigned int i = 0; i < pieces.length(); ++i)
    {
        OdSmartPtr<OdDbLine> line = pieces[i]; // a piece of another kind raises the wrong-class error
        // A failed conversion returns 0 before any attributes are filled.
        if (!QVLDDOpenNURBS::OdDbLine_To_ON_LineCurve(line, curve, nullptr))
            return 0;
        curves.Append(curve);
    }
    FillAttributes(entity, attributes);
    return 1;
}

void CopyLines(const ON_ClassArray<ON_LineCurve>& curves, ON_ClassArray<ON_Line>& lines)
{
    lines.Destroy();
    lines.Reserve(curves.Count());
    for (int i = 0; i < curves.Count(); ++i)
        lines.Append(curves[i].m_line);
}
} // namespace ddbridge_read
