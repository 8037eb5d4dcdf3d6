/*
 * Gives ON_Object an out-of-line defaulted destructor and a runtime-cache hook that does nothing.
 */
#include "opennurbs/Object.h"

ON_Object::~ON_Object() = default;

void ON_Object::DestroyRuntimeCache(bool) {}
