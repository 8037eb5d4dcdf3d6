/*
 * Holds a 128-bit identifier in four public fields, zero-initialised by default. Equality and
 * inequality compare the raw bytes of the whole struct with memcmp.
 */
#pragma once
// A 128-bit identifier of an object.
#include <cstring>

#include "opennurbs/Export.h"

struct ON_UUID
{
    unsigned int Data1 = 0;
    unsigned short Data2 = 0;
    unsigned short Data3 = 0;
    unsigned char Data4[8] = {0, 0, 0, 0, 0, 0, 0, 0};

    bool operator==(const ON_UUID& o) const { return std::memcmp(this, &o, sizeof(ON_UUID)) == 0; }
    bool operator!=(const ON_UUID& o) const { return !(*this == o); }
};

ON_EXTERN_DECL const ON_UUID ON_nil_uuid;
