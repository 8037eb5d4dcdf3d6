/*
 * Declares the text style record and its table. The record adds a font file name, a fixed height,
 * a width scale and an obliquing angle to the named record it inherits. The table overrides only
 * recordClass, so adding, name checks and lookup all come from OdDbSymbolTable.
 */
#pragma once
// The text style table; the database holds "Standard".
#include "drawing/DbSymbolTable.h"

class DRAWING_API OdDbTextStyleTableRecord : public OdDbSymbolTableRecord
{
    ODRX_DECLARE_MEMBERS(OdDbTextStyleTableRecord);

public:
    OdString fileName() const { return m_fileName; }
    void setFileName(const OdString& fileName);
    // 0 means the height is asked for each text.
    double textSize() const { return m_textSize; }
    void setTextSize(double size);
    double xScale() const { return m_xScale; }
    void setXScale(double scale);
    double obliquingAngle() const { return m_oblique; }
    void setObliquingAngle(double angle);

private:
    // A new style names the file "txt" until setFileName changes it.
    OdString m_fileName = L"txt";
    double m_textSize = 0.0;
    double m_xScale = 1.0;
    double m_oblique = 0.0;
};
typedef OdSmartPtr<OdDbTextStyleTableRecord> OdDbTextStyleTableRecordPtr;

class DRAWING_API OdDbTextStyleTable : public OdDbSymbolTable
{
    ODRX_DECLARE_MEMBERS(OdDbTextStyleTable);

protected:
    // Through this class, add on this table takes only text style records.
    const OdRxClass* recordClass() const override;
};
typedef OdSmartPtr<OdDbTextStyleTable> OdDbTextStyleTablePtr;
