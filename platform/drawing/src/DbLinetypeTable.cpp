/*
 * Implements the linetype table and its records: each record holds comments, a dash array and a
 * pattern length derived from those dashes.
 */
#include "drawing/DbLinetypeTable.h"

#include <cmath>

ODRX_DEFINE_MEMBERS(OdDbLinetypeTableRecord, OdDbSymbolTableRecord, L"AcDbLinetypeTableRecord", L"LTYPE")
ODRX_DEFINE_MEMBERS(OdDbLinetypeTable, OdDbSymbolTable, L"AcDbLinetypeTable", L"TABLE")

const OdRxClass* OdDbLinetypeTable::recordClass() const
{
    return OdDbLinetypeTableRecord::rxClassObject();
}

void OdDbLinetypeTableRecord::setComments(const OdString& comments)
{
    assertWriteEnabled();
    m_comments = comments;
}

void OdDbLinetypeTableRecord::setDashes(const OdGeDoubleArray& dashes)
{
    assertWriteEnabled();
    // The pattern length is the sum of the absolute dash values, so {0.5, -0.25} gives 0.75.
    double length = 0.0;
    for (double dash : dashes)
    {
        if (!std::isfinite(dash))
            throw OdError(eInvalidInput);
        length += std::fabs(dash);
    }
    m_dashes = dashes;
    m_patternLength = length;
}
