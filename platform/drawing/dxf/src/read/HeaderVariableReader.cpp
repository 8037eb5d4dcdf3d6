/*
 * Turns the pairs of one HEADER variable into a value of the type the drawing already holds for
 * that variable, then sets it. The current value's restype decides how the pairs are read, not the
 * file's group codes. Variables the drawing lacks, and values of other kinds, are passed over
 * silently; a refusal becomes a warning.
 */
#include "read/HeaderVariableReader.h"

#include "drawing/OdError.h"
#include "drawing/ResBuf.h"
#include "framework/TextEncoding.h"

namespace dxf::detail
{
void ApplyHeaderVariable(const std::string& name, const std::vector<Tag>& values, ReadContext& in,
                         std::size_t line)
{
    // ACADVER and HANDSEED are never set from here, and neither is a variable with no pairs.
    if (values.empty() || name == "ACADVER" || name == "HANDSEED")
        return;
    OdDbDatabase& database = in.database();
    const OdString wideName(framework::FromUtf8(name));
    OdResBufPtr current;
    try
    {
        current = database.getSysVar(wideName);
    }
    catch (const OdError&)
    {
        // A variable this drawing does not keep.
        return;
    }
    const int restype = current->restype();
    OdResBufPtr value = OdResBuf::newRb(restype);
    switch (OdResBuf::kindOf(restype))
    {
    case OdResBuf::kText:
        value->setString(in.text(values.front().value));
        break;
    case OdResBuf::kReal:
        value->setDouble(RealOf(values.front()));
        break;
    case OdResBuf::kInteger:
        value->setInt32(static_cast<OdInt32>(IntegerOf(values.front())));
        break;
    case OdResBuf::kPoint:
    {
        OdGePoint3d p;
        for (const Tag& tag : values)
        {
            // Only codes 10, 20 and 30 are taken, as x, y and z; code / 10 - 1 gives the index,
            // for example 20 → 1. Any coordinate the file leaves out stays 0.
            if (tag.code % 10 != 0 || tag.code < 10 || tag.code > 39)
                continue;
            p[static_cast<unsigned int>(tag.code / 10 - 1)] = RealOf(tag);
        }
        value->setPoint3d(p);
        break;
    }
    // Other kinds leave the variable as it is, without a warning.
    default:
        return;
    }
    try
    {
        database.setSysVar(wideName, value);
    }
    catch (const OdError& error)
    {
        // The warning carries the line the variable came from and the drawing's own reason.
        in.warn(line, OdString(L"$") + wideName + L" not taken: " + error.description());
    }
}
} // namespace dxf::detail
