/*
 * Holds each system variable as a typed record in a vector, in the order the constructor adds
 * them, with a map from the upper-case name to its position. get and set look a name up through
 * canonicalName, so "$clayer" and "CLAYER" are the same variable. Both convert between the record
 * and a result buffer by the kind of the variable's restype. set checks the value's kind, range
 * and finiteness before it changes anything, so a refused value leaves the variable as it was.
 */
#include "SystemVariables.h"

#include <cmath>
#include <cwctype>
#include <limits>

namespace
{
constexpr int kInt8 = OdResBuf::kDxfInt8;
constexpr int kInt16 = OdResBuf::kRtInt16;
constexpr int kInt32 = OdResBuf::kRtInt32;
constexpr int kReal = OdResBuf::kRtDouble;
constexpr int kText = OdResBuf::kRtString;
constexpr int kPoint2d = OdResBuf::kRtPoint2d;
constexpr int kPoint3d = OdResBuf::kRtPoint3d;

// Whether an integer fits the width of a restype: 127 fits kDxfInt8 and 128 does not. Restypes
// other than the three integer widths put no bound on the value.
bool fitsInteger(OdInt64 value, int restype)
{
    switch (restype)
    {
    case OdResBuf::kDxfInt8:
        return value >= -128 && value <= 127;
    case OdResBuf::kRtInt16:
        return value >= -32768 && value <= 32767;
    case OdResBuf::kRtInt32:
        return value >= std::numeric_limits<OdInt32>::min() && value <= std::numeric_limits<OdInt32>::max();
    default:
        return true;
    }
}
} // namespace

SystemVariables::SystemVariables()
{
    // Only ACADVER is read-only. The order of these calls is the order names returns.
    add(L"ACADVER", kText, 0, 0, L"AC1015", true);
    add(L"DWGCODEPAGE", kText, 0, 0, L"ANSI_1252");
    add(L"CLAYER", kText, 0, 0, L"0");
    add(L"CELTYPE", kText, 0, 0, L"ByLayer");
    add(L"TEXTSTYLE", kText, 0, 0, L"Standard");
    add(L"DIMSTYLE", kText, 0, 0, L"Standard");
    add(L"CMLSTYLE", kText, 0, 0, L"Standard");
    // Point variables start at the origin, because add takes no point.
    add(L"INSBASE", kPoint3d, 0, 0, nullptr);
    add(L"LIMMIN", kPoint2d, 0, 0, nullptr);
    add(L"LIMMAX", kPoint2d, 0, 0, nullptr);
    add(L"INSUNITS", kInt16, 0, 4, nullptr);
    add(L"MEASUREMENT", kInt16, 0, 1, nullptr);
    add(L"LUNITS", kInt16, 0, 2, nullptr);
    add(L"LUPREC", kInt16, 0, 4, nullptr);
    add(L"AUNITS", kInt16, 0, 0, nullptr);
    add(L"AUPREC", kInt16, 0, 0, nullptr);
    add(L"ANGDIR", kInt16, 0, 0, nullptr);
    add(L"ATTMODE", kInt16, 0, 1, nullptr);
    add(L"FILLMODE", kInt16, 0, 1, nullptr);
    add(L"ORTHOMODE", kInt16, 0, 0, nullptr);
    add(L"MIRRTEXT", kInt16, 0, 0, nullptr);
    add(L"PDMODE", kInt16, 0, 0, nullptr);
    add(L"PLINEGEN", kInt16, 0, 0, nullptr);
    add(L"PSLTSCALE", kInt16, 0, 1, nullptr);
    add(L"SPLINETYPE", kInt16, 0, 6, nullptr);
    add(L"SPLINESEGS", kInt16, 0, 8, nullptr);
    add(L"SURFU", kInt16, 0, 6, nullptr);
    add(L"SURFV", kInt16, 0, 6, nullptr);
    add(L"TILEMODE", kInt16, 0, 1, nullptr);
    add(L"CECOLOR", kInt16, 0, 256, nullptr);
    add(L"CELWEIGHT", kInt16, 0, -1, nullptr);
    add(L"OSMODE", kInt32, 0, 4133, nullptr);
    add(L"ENDCAPS", kInt8, 0, 0, nullptr);
    add(L"JOINSTYLE", kInt8, 0, 0, nullptr);
    add(L"DIMASSOC", kInt8, 0, 2, nullptr);
    add(L"HIDETEXT", kInt8, 0, 1, nullptr);
    add(L"TEXTSIZE", kReal, 2.5, 0, nullptr);
    add(L"LTSCALE", kReal, 1.0, 0, nullptr);
    add(L"CELTSCALE", kReal, 1.0, 0, nullptr);
    add(L"PDSIZE", kReal, 0.0, 0, nullptr);
    add(L"ANGBASE", kReal, 0.0, 0, nullptr);
    add(L"ELEVATION", kReal, 0.0, 0, nullptr);
    add(L"THICKNESS", kReal, 0.0, 0, nullptr);
    add(L"FILLETRAD", kReal, 0.0, 0, nullptr);
    add(L"TRACEWID", kReal, 1.0, 0, nullptr);
    add(L"PLINEWID", kReal, 0.0, 0, nullptr);
    add(L"DIMSCALE", kReal, 1.0, 0, nullptr);
    add(L"DIMASZ", kReal, 2.5, 0, nullptr);
    add(L"DIMTXT", kReal, 2.5, 0, nullptr);
    // at() throws for a name that was never added, so this line must stay after the add of LIMMAX.
    m_variables[m_index.at(L"LIMMAX")].point = OdGePoint3d(420.0, 297.0, 0.0);
}

void SystemVariables::add(const wchar_t* name, int restype, double real, OdInt64 integer, const wchar_t* text,
                          bool readOnly)
{
    Variable variable;
    variable.name = name;
    variable.restype = restype;
    variable.real = real;
    variable.integer = integer;
    variable.text = text ? OdString(text) : OdString();
    variable.readOnly = readOnly;
    // The index is taken before push_back, so it equals the new record's position. A name added
    // twice would point the map at the later record.
    m_index[variable.name] = m_variables.size();
    m_variables.push_back(std::move(variable));
}

std::wstring SystemVariables::canonicalName(const OdString& name) const
{
    std::wstring key = name.str();
    // Only one leading '$' is stripped: "$$X" becomes "$X", which matches no variable.
    if (!key.empty() && key[0] == L'$')
        key.erase(0, 1);
    for (auto& ch : key)
        ch = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(ch)));
    // An unknown name gives an empty string, which find turns into eInvalidSysvarName.
    return m_index.count(key) ? key : std::wstring();
}

const SystemVariables::Variable& SystemVariables::find(const OdString& name) const
{
    const std::wstring key = canonicalName(name);
    if (key.empty())
        throw OdError(eInvalidSysvarName, OdString(L"Unknown system variable ") + name);
    return m_variables[m_index.at(key)];
}

OdResBufPtr SystemVariables::get(const OdString& name) const
{
    const Variable& variable = find(name);
    OdResBufPtr rb = OdResBuf::newRb(variable.restype);
    switch (OdResBuf::kindOf(variable.restype))
    {
    case OdResBuf::kText:
        rb->setString(variable.text);
        break;
    case OdResBuf::kReal:
        rb->setDouble(variable.real);
        break;
    case OdResBuf::kInteger:
        // The cast keeps the value, since every stored integer came either from getInt32 or from
        // the small defaults above.
        rb->setInt32(static_cast<OdInt32>(variable.integer));
        break;
    case OdResBuf::kPoint:
        rb->setPoint3d(variable.point);
        break;
    default:
        break;
    }
    return rb;
}

void SystemVariables::set(const OdString& name, const OdResBuf* value)
{
    // find is const, but the record belongs to this non-const object, so writing through the cast
    // is allowed.
    Variable& variable = const_cast<Variable&>(find(name));
    // The message is built once and shared by every refusal below.
    const OdString refused = OdString(L"Invalid value for system variable ") + variable.name.c_str();
    if (!value || variable.readOnly)
        throw OdError(eInvalidSysvarValue, refused);
    const OdResBuf::Kind from = OdResBuf::kindOf(value->restype());
    switch (OdResBuf::kindOf(variable.restype))
    {
    case OdResBuf::kText:
        if (from != OdResBuf::kText)
            throw OdError(eInvalidSysvarValue, refused);
        variable.text = value->getString();
        break;
    case OdResBuf::kReal:
    {
        double real = 0.0;
        // An integer is accepted where a real is wanted: 3 is stored as 3.0.
        if (from == OdResBuf::kReal)
            real = value->getDouble();
        else if (from == OdResBuf::kInteger)
            real = static_cast<double>(value->getInt32());
        else
            throw OdError(eInvalidSysvarValue, refused);
        // NaN and infinity are refused.
        if (!std::isfinite(real))
            throw OdError(eInvalidSysvarValue, refused);
        variable.real = real;
        break;
    }
    case OdResBuf::kInteger:
    {
        // Only integer values of the right width pass. 40000 fails a kRtInt16 variable such as
        // INSUNITS, and 200 fails a kDxfInt8 one such as ENDCAPS.
        if (from != OdResBuf::kInteger || !fitsInteger(value->getInt32(), variable.restype))
            throw OdError(eInvalidSysvarValue, refused);
        variable.integer = value->getInt32();
        break;
    }
    case OdResBuf::kPoint:
        if (from != OdResBuf::kPoint)
            throw OdError(eInvalidSysvarValue, refused);
        variable.point = value->getPoint3d();
        break;
    // A variable whose restype has another kind cannot be set at all.
    default:
        throw OdError(eInvalidSysvarValue, refused);
    }
}

// The names come in the order the constructor added them, as the vector keeps them, not sorted as
// in the map.
OdStringArray SystemVariables::names() const
{
    OdStringArray result;
    for (const auto& variable : m_variables)
        result.append(OdString(variable.name));
    return result;
}
