/*
 * Defines ON_nil_uuid as a value-initialized constant.
 */
#include "opennurbs/UUID.h"

const ON_UUID ON_nil_uuid{};
