#pragma once
// The drawing database: every object with its id and handle, the block, layer, line type and
// text style tables, and the system variables.
#include <memory>

#include "drawing/DbObject.h"
#include "drawing/ResBuf.h"

class OdDbAuditInfo;
class OdDbDatabaseReactor;

class DRAWING_API OdDbDatabase : public OdRxObject
{
    ODRX_DECLARE_MEMBERS(OdDbDatabase);

public:
    // A new drawing: model space, paper space, layer "0", line types ByBlock, ByLayer and
    // Continuous, text style "Standard" and the system variables at their defaults.
    OdDbDatabase();
    OdDbDatabase(const OdDbDatabase&) = delete;
    OdDbDatabase& operator=(const OdDbDatabase&) = delete;
    ~OdDbDatabase() override;

    OdDbObjectId getBlockTableId() const;
    OdDbObjectId getLayerTableId() const;
    OdDbObjectId getLinetypeTableId() const;
    OdDbObjectId getTextStyleTableId() const;
    OdDbObjectId getModelSpaceId() const;
    OdDbObjectId getPaperSpaceId() const;
    OdDbObjectId getLayerZeroId() const;
    OdDbObjectId getLinetypeByBlockId() const;
    OdDbObjectId getLinetypeByLayerId() const;
    OdDbObjectId getLinetypeContinuousId() const;
    OdDbObjectId getTextStyleStandardId() const;
    // The current layer, which new entities get; follows the system variable CLAYER.
    OdDbObjectId getCLAYER() const;
    void setCLAYER(const OdDbObjectId& layerId);

    // Makes an object that belongs to no database a member of this one and gives its id. With a
    // null handle the next handle is taken; a given handle must be unused (else
    // OdError(eHandleInUse)). Raises OdError(eAlreadyInDb) for an object of a database.
    OdDbObjectId addOdDbObject(OdDbObject* object, OdDbObjectId ownerId = OdDbObjectId::kNull,
                               const OdDbHandle& handle = OdDbHandle());
    // The id of the object with that handle, or the null id.
    OdDbObjectId getOdDbObjectId(const OdDbHandle& handle) const;
    // Above every handle in the database.
    OdDbHandle handseed() const;
    // Objects in the database, erased ones included.
    OdUInt64 numObjects() const;

    // System variables by name, with or without a leading '$', in any letter case. Reading an
    // unknown name raises OdError(eInvalidSysvarName). Writing converts between the integer
    // types within their range and from integers to reals; anything else raises
    // OdError(eInvalidSysvarValue).
    OdResBufPtr getSysVar(const OdString& name) const;
    void setSysVar(const OdString& name, const OdResBuf* value);
    // The names of all system variables, without '$', in a fixed order.
    OdStringArray sysVarNames() const;

    // Audits every entity of every block and counts them; fixes what it can when asked.
    void auditDatabase(OdDbAuditInfo* auditInfo);

    // The caller keeps a reactor alive while it is added; adding one twice adds it once.
    void addReactor(OdDbDatabaseReactor* reactor);
    void removeReactor(OdDbDatabaseReactor* reactor);

    // What the file the drawing was opened from holds beyond what the database models, kept by
    // the file's reader so that saving writes it back; null for a new drawing. The database
    // holds a reference.
    OdRxObject* fileData() const;
    void setFileData(OdRxObject* data);

private:
    void notifyOpenedForModify(const OdDbObject* object) const;

    struct Impl;
    friend class OdDbObjectId;
    friend class OdDbObject;
    std::unique_ptr<Impl> m_impl;
};

typedef OdSmartPtr<OdDbDatabase> OdDbDatabasePtr;
