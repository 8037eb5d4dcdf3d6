#pragma once
// Entities whose shape is held as ACIS data (SAT text): the 3D solid, the body, the region and
// the surface. acisIn reads a SAT file into such entities, one per body of the file.
#include "drawing/DbEntity.h"

// The ACIS data and placement shared by the four kinds.
class DRAWING_API OdDbAcisData
{
public:
    // The SAT text of one body.
    const OdString& satText() const { return m_sat; }
    void setSatText(const OdString& sat) { m_sat = sat; }
    // The transformation applied to the body since it was read.
    const OdGeMatrix3d& transform() const { return m_transform; }
    void applyTransform(const OdGeMatrix3d& xform) { m_transform.preMultBy(xform); }
    bool isNull() const { return m_sat.isEmpty(); }

private:
    OdString m_sat;
    OdGeMatrix3d m_transform;
};

class DRAWING_API OdDb3dSolid : public OdDbEntity
{
    ODRX_DECLARE_MEMBERS(OdDb3dSolid);

public:
    const OdDbAcisData& acisData() const { return m_data; }
    void setAcisData(const OdDbAcisData& data);
    bool isNull() const { return m_data.isNull(); }
    // Tidies the body without changing its shape: geometry that repeats exactly is shared and
    // what the body no longer reaches is dropped, so its SAT text may shrink. eOk for an empty
    // solid; the reader's error when the SAT text is not one body (the solid stays as it was).
    virtual OdResult cleanBody();
    OdResult transformBy(const OdGeMatrix3d& xform) override;

private:
    OdDbAcisData m_data;
};
typedef OdSmartPtr<OdDb3dSolid> OdDb3dSolidPtr;

class DRAWING_API OdDbBody : public OdDbEntity
{
    ODRX_DECLARE_MEMBERS(OdDbBody);

public:
    const OdDbAcisData& acisData() const { return m_data; }
    void setAcisData(const OdDbAcisData& data);
    bool isNull() const { return m_data.isNull(); }
    OdResult transformBy(const OdGeMatrix3d& xform) override;

    // Reads a SAT file and appends one new entity per body: a region for a flat sheet, a
    // surface for another sheet, a 3D solid for a closed volume, a body for anything else.
    // eCantOpenFile when the file cannot be read, eNotAnAcisFile when it is not SAT text
    // (nothing is appended then).
    static OdResult acisIn(const OdString& path, OdDbEntityPtrArray& entities);

private:
    OdDbAcisData m_data;
};
typedef OdSmartPtr<OdDbBody> OdDbBodyPtr;

class DRAWING_API OdDbRegion : public OdDbEntity
{
    ODRX_DECLARE_MEMBERS(OdDbRegion);

public:
    const OdDbAcisData& acisData() const { return m_data; }
    void setAcisData(const OdDbAcisData& data);
    bool isNull() const { return m_data.isNull(); }
    OdResult transformBy(const OdGeMatrix3d& xform) override;

private:
    OdDbAcisData m_data;
};
typedef OdSmartPtr<OdDbRegion> OdDbRegionPtr;

class DRAWING_API OdDbSurface : public OdDbEntity
{
    ODRX_DECLARE_MEMBERS(OdDbSurface);

public:
    const OdDbAcisData& acisData() const { return m_data; }
    void setAcisData(const OdDbAcisData& data);
    bool isNull() const { return m_data.isNull(); }
    OdResult transformBy(const OdGeMatrix3d& xform) override;

private:
    OdDbAcisData m_data;
};
typedef OdSmartPtr<OdDbSurface> OdDbSurfacePtr;
