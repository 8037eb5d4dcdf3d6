/*
 * An abstract walker over run-time objects: object() gives the current item, next() advances, and
 * done() reports the end.
 */
#pragma once
// Walks a collection of run-time objects.
#include "drawing/RxMacros.h"

class DRAWING_API OdRxIterator : public OdRxObject
{
    ODRX_DECLARE_MEMBERS(OdRxIterator);

public:
    virtual bool done() const = 0;
    virtual bool next() = 0;
    virtual OdRxObjectPtr object() const = 0;
};
typedef OdSmartPtr<OdRxIterator> OdRxIteratorPtr;
