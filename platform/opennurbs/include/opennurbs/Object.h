#pragma once
// Base classes of the geometry objects.
#include "opennurbs/BoundingBox.h"
#include "opennurbs/Export.h"

class ON_TextLog;

class ON_CLASS ON_Object
{
public:
    ON_Object() = default;
    ON_Object(const ON_Object&) = default;
    ON_Object(ON_Object&&) = default;
    ON_Object& operator=(const ON_Object&) = default;
    ON_Object& operator=(ON_Object&&) = default;
    virtual ~ON_Object();

    virtual bool IsValid(ON_TextLog* text_log = nullptr) const = 0;
    // Drops cached run-time data (topology, boxes); the object's content is unchanged.
    virtual void DestroyRuntimeCache(bool delete_cache = true);
};

class ON_CLASS ON_Geometry : public ON_Object
{
public:
    virtual int Dimension() const = 0;
    virtual ON_BoundingBox BoundingBox() const = 0;
};
