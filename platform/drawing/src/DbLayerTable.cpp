/*
 * Implements the layer symbol table and its records. The table reports the record class it holds.
 * Each record keeps a color, a byte of state bits (frozen, locked, off, no-plot), a linetype id
 * and a line weight, and every setter first requires the record to be open for write. When a
 * record is appended to a database, a missing or foreign linetype is replaced by that database's
 * continuous linetype. Erasing the database's layer zero or its current layer is refused.
 */
#include "drawing/DbLayerTable.h"

#include "drawing/DbDatabase.h"

ODRX_DEFINE_MEMBERS(OdDbLayerTableRecord, OdDbSymbolTableRecord, L"AcDbLayerTableRecord", L"LAYER")
ODRX_DEFINE_MEMBERS(OdDbLayerTable, OdDbSymbolTable, L"AcDbLayerTable", L"TABLE")

const OdRxClass* OdDbLayerTable::recordClass() const
{
    return OdDbLayerTableRecord::rxClassObject();
}

OdDbLayerTableRecord::OdDbLayerTableRecord()
{
    // New layers start with the foreground color index until a setter replaces it.
    m_color.setColorIndex(OdCmEntityColor::kACIforeground);
}

void OdDbLayerTableRecord::setColor(const OdCmColor& color)
{
    assertWriteEnabled();
    m_color = color.entityColor();
}

void OdDbLayerTableRecord::setColorIndex(OdUInt16 colorIndex)
{
    assertWriteEnabled();
    OdCmEntityColor color;
    color.setColorIndex(colorIndex);
    m_color = color;
}

void OdDbLayerTableRecord::setState(State state, bool on)
{
    assertWriteEnabled();
    if (on)
        m_state |= state;
    else
        m_state &= static_cast<OdUInt8>(~state);
}

void OdDbLayerTableRecord::setIsFrozen(bool frozen)
{
    setState(kFrozen, frozen);
}
void OdDbLayerTableRecord::setIsLocked(bool locked)
{
    setState(kLocked, locked);
}
void OdDbLayerTableRecord::setIsOff(bool off)
{
    setState(kOff, off);
}
void OdDbLayerTableRecord::setIsPlottable(bool plottable)
{
    // Plottability is stored inverted as the no-plot bit, so passing true clears kNoPlot.
    setState(kNoPlot, !plottable);
}

void OdDbLayerTableRecord::setLinetypeObjectId(const OdDbObjectId& linetypeId)
{
    assertWriteEnabled();
    m_linetype = linetypeId;
}

void OdDbLayerTableRecord::setLineWeight(OdDb::LineWeight lineWeight)
{
    assertWriteEnabled();
    m_lineWeight = lineWeight;
}

void OdDbLayerTableRecord::subAppendedToDatabase(OdDbDatabase* database)
{
    // An id that belongs to another database would not resolve here, so it is treated the same as
    // a null one.
    if (m_linetype.isNull() || m_linetype.database() != database)
        m_linetype = database->getLinetypeContinuousId();
}

OdResult OdDbLayerTableRecord::subErase(bool eraseIt)
{
    const OdDbDatabase* db = database();
    // Only erasing is checked, so unerasing always passes. A record with no database can always be
    // erased.
    if (eraseIt && db && (objectId() == db->getLayerZeroId() || objectId() == db->getCLAYER()))
        return eNotApplicable;
    return eOk;
}
