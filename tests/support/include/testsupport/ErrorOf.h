#pragma once
// The error code an action of the drawing SDK raises, eOk when it raises none.
#include <functional>

#include "DrawingSdk.h"

namespace testsupport
{
inline OdResult errorOf(const std::function<void()>& action)
{
    try
    {
        action();
    }
    catch (const OdError& error)
    {
        return error.code();
    }
    return eOk;
}
} // namespace testsupport
