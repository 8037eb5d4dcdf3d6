/*
 * A layer record keeps its colour, line type id and line weight as plain fields, and packs four
 * yes/no states into one byte that each isX getter tests and each state setter changes through
 * setState. Plotting is stored inverted as kNoPlot, so a record with no bits set is thawed,
 * unlocked, on and plotted.
 */
#pragma once
// The layer table and its records: colour and the frozen, locked and off states.
#include "drawing/CmColor.h"
#include "drawing/DbEntity.h"
#include "drawing/DbSymbolTable.h"

class DRAWING_API OdDbLayerTableRecord : public OdDbSymbolTableRecord
{
    ODRX_DECLARE_MEMBERS(OdDbLayerTableRecord);

public:
    // A new layer has colour index 7 and is thawed, unlocked, on and plotted.
    OdDbLayerTableRecord();

    OdCmColor color() const { return OdCmColor(m_color); }
    void setColor(const OdCmColor& color);
    OdUInt16 colorIndex() const { return m_color.colorIndex(); }
    void setColorIndex(OdUInt16 colorIndex);
    bool isFrozen() const { return (m_state & kFrozen) != 0; }
    void setIsFrozen(bool frozen);
    bool isLocked() const { return (m_state & kLocked) != 0; }
    void setIsLocked(bool locked);
    bool isOff() const { return (m_state & kOff) != 0; }
    void setIsOff(bool off);
    // True while the kNoPlot bit is clear: a state of 8 gives false, while 0 or 7 give true.
    bool isPlottable() const { return (m_state & kNoPlot) == 0; }
    void setIsPlottable(bool plottable);
    OdDbObjectId linetypeObjectId() const { return m_linetype; }
    void setLinetypeObjectId(const OdDbObjectId& linetypeId);
    OdDb::LineWeight lineWeight() const { return m_lineWeight; }
    void setLineWeight(OdDb::LineWeight lineWeight);

    void subAppendedToDatabase(OdDbDatabase* database) override;

protected:
    // Layer "0" cannot be erased.
    OdResult subErase(bool eraseIt) override;

private:
    // Each state is its own power of two so they combine in m_state; frozen and off together make
    // 5.
    enum State : OdUInt8
    {
        kFrozen = 1,
        kLocked = 2,
        kOff = 4,
        kNoPlot = 8
    };
    void setState(State state, bool on);

    OdCmEntityColor m_color;
    OdUInt8 m_state = 0;
    // Starts at kLnWtByLwDefault, unlike an entity, whose default is kLnWtByLayer.
    OdDb::LineWeight m_lineWeight = OdDb::kLnWtByLwDefault;
    OdDbObjectId m_linetype;
};
typedef OdSmartPtr<OdDbLayerTableRecord> OdDbLayerTableRecordPtr;

class DRAWING_API OdDbLayerTable : public OdDbSymbolTable
{
    ODRX_DECLARE_MEMBERS(OdDbLayerTable);

protected:
    const OdRxClass* recordClass() const override;
};
typedef OdSmartPtr<OdDbLayerTable> OdDbLayerTablePtr;
