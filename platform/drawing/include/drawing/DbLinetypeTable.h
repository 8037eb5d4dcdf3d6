#pragma once
// The line type table; the database holds ByBlock, ByLayer and Continuous.
#include "drawing/DbSymbolTable.h"

class DRAWING_API OdDbLinetypeTableRecord : public OdDbSymbolTableRecord
{
    ODRX_DECLARE_MEMBERS(OdDbLinetypeTableRecord);

public:
    OdString comments() const { return m_comments; }
    void setComments(const OdString& comments);
    double patternLength() const { return m_patternLength; }
    int numDashes() const { return static_cast<int>(m_dashes.length()); }
    double dashLengthAt(int index) const { return m_dashes[static_cast<unsigned int>(index)]; }
    // Dashes are positive, gaps negative, dots zero; the pattern length is the sum of sizes.
    void setDashes(const OdGeDoubleArray& dashes);

private:
    OdString m_comments;
    double m_patternLength = 0.0;
    OdGeDoubleArray m_dashes;
};
typedef OdSmartPtr<OdDbLinetypeTableRecord> OdDbLinetypeTableRecordPtr;

class DRAWING_API OdDbLinetypeTable : public OdDbSymbolTable
{
    ODRX_DECLARE_MEMBERS(OdDbLinetypeTable);

protected:
    const OdRxClass* recordClass() const override;
};
typedef OdSmartPtr<OdDbLinetypeTable> OdDbLinetypeTablePtr;
