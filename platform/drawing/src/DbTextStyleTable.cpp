/*
 * Restricts a text style table to text style records and validates the numeric properties of those
 * records before storing them.
 */
#include "drawing/DbTextStyleTable.h"

#include <cmath>

ODRX_DEFINE_MEMBERS(OdDbTextStyleTableRecord, OdDbSymbolTableRecord, L"AcDbTextStyleTableRecord", L"STYLE")
ODRX_DEFINE_MEMBERS(OdDbTextStyleTable, OdDbSymbolTable, L"AcDbTextStyleTable", L"TABLE")

const OdRxClass* OdDbTextStyleTable::recordClass() const
{
    // OdDbSymbolTable::add checks each record against this class, so other record types are
    // refused with eWrongObjectType.
    return OdDbTextStyleTableRecord::rxClassObject();
}

void OdDbTextStyleTableRecord::setFileName(const OdString& fileName)
{
    assertWriteEnabled();
    m_fileName = fileName;
}

void OdDbTextStyleTableRecord::setTextSize(double size)
{
    assertWriteEnabled();
    // A size of 0 is accepted, whereas setXScale refuses 0.
    if (!(size >= 0.0) || !std::isfinite(size))
        throw OdError(eInvalidInput);
    m_textSize = size;
}

void OdDbTextStyleTableRecord::setXScale(double scale)
{
    assertWriteEnabled();
    if (!(scale > 0.0) || !std::isfinite(scale))
        throw OdError(eInvalidInput);
    m_xScale = scale;
}

void OdDbTextStyleTableRecord::setObliquingAngle(double angle)
{
    assertWriteEnabled();
    if (!std::isfinite(angle))
        throw OdError(eInvalidInput);
    m_oblique = angle;
}
