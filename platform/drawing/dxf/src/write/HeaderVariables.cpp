/*
 * Writes the drawing's system variables into HEADER as a $name pair followed by a value pair.
 * GroupCodeOf picks each value's group code in three steps: a fixed table by name, then the
 * value's kind, then its exact result-buffer type. WriteHeaderVariables walks every variable name,
 * skips those the document writer emits itself, and leaves out any that WriteHeaderVariable cannot
 * write.
 */
#include "write/HeaderVariables.h"

#include <map>

#include "drawing/OdError.h"
#include "drawing/ResBuf.h"
#include "framework/TextEncoding.h"

namespace dxf::detail
{
namespace
{
// Variables whose group code is not the one their type suggests.
int FixedGroupCode(const std::string& name)
{
    static const std::map<std::string, int> codes = {
        {"CLAYER", 8},    {"CELTYPE", 6},     {"TEXTSTYLE", 7},  {"DIMSTYLE", 2},  {"CMLSTYLE", 2},
        {"CECOLOR", 62},  {"CELWEIGHT", 370}, {"ANGBASE", 50},   {"OSMODE", 70},   {"DWGCODEPAGE", 3},
        {"ENDCAPS", 280}, {"JOINSTYLE", 280}, {"DIMASSOC", 280}, {"HIDETEXT", 280}};
    auto found = codes.find(name);
    // Zero stands for no fixed code; no entry maps to zero, so a caller can test the result as a
    // truth value.
    return found == codes.end() ? 0 : found->second;
}

int GroupCodeOf(const std::string& name, int restype)
{
    // A fixed code wins over the type: CLAYER is written with code 8 whatever kind its value has.
    if (const int code = FixedGroupCode(name))
        return code;
    switch (OdResBuf::kindOf(restype))
    {
    case OdResBuf::kText:
        return 1;
    case OdResBuf::kReal:
        return 40;
    case OdResBuf::kPoint:
        return 10;
    default:
        break;
    }
    // Integer kinds end up here: 32-bit values take 90, 8-bit values 280, booleans 290, and every
    // other type 70.
    switch (restype)
    {
    case OdResBuf::kRtInt32:
        return 90;
    case OdResBuf::kDxfInt8:
        return 280;
    case OdResBuf::kDxfBool:
        return 290;
    default:
        return 70;
    }
}
} // namespace

bool IsWrittenByDocument(const std::string& name)
{
    return name == "ACADVER" || name == "DWGCODEPAGE" || name == "HANDSEED" || name == "EXTMIN" ||
           name == "EXTMAX";
}

bool WriteHeaderVariable(const OdDbDatabase& database, const std::string& name, EntityWriter& out)
{
    TagSink& sink = out.sink();
    OdResBufPtr value;
    try
    {
        value = database.getSysVar(OdString(framework::FromUtf8(name)));
    }
    catch (const OdError&)
    {
        // getSysVar throws for a name the database cannot give, and then nothing is written.
        return false;
    }
    const int code = GroupCodeOf(name, value->restype());
    // Ask before writing: a variable that cannot be written leaves no half pair.
    switch (OdResBuf::kindOf(value->restype()))
    {
    case OdResBuf::kText:
        sink.text(9, "$" + name);
        // Text goes through the writer so it is encoded like the drawing's other text; the other
        // kinds go straight to the sink.
        out.text(code, value->getString());
        return true;
    case OdResBuf::kReal:
        sink.text(9, "$" + name);
        sink.real(code, value->getDouble());
        return true;
    case OdResBuf::kInteger:
        sink.text(9, "$" + name);
        sink.integer(code, value->getInt32());
        return true;
    case OdResBuf::kPoint:
    {
        const OdGePoint3d p = value->getPoint3d();
        sink.text(9, "$" + name);
        // A 2d point is written with x and y only, so a reader gets two coordinates back.
        if (value->restype() == OdResBuf::kRtPoint2d)
            sink.point2d(code, p.x, p.y);
        else
            sink.point(code, p.x, p.y, p.z);
        return true;
    }
    default:
        return false;
    }
}

void WriteHeaderVariables(const OdDbDatabase& database, EntityWriter& out)
{
    for (const OdString& wideName : database.sysVarNames())
    {
        const std::string name = framework::ToUtf8(wideName.str());
        if (!IsWrittenByDocument(name))
            WriteHeaderVariable(database, name, out);
    }
}

} // namespace dxf::detail
