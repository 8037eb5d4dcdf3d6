// 3DSOLID, BODY and REGION: ACIS data as SAT text lines (group 1, continued at group 3 past 255
// characters), in the character substitution that DXF files up to R2010 apply to it. R2000 has
// no SURFACE entity: a surface is written as a BODY with its data.
#include <algorithm>
#include <string>

#include "drawing/DbAcisEntities.h"
#include "drawing/GeMatrix3d.h"
#include "entities/EntityKinds.h"

namespace dxf::detail
{
namespace
{
constexpr std::size_t kLinePiece = 255;

// AutoCAD's substitution: 'A' becomes "^ " (a caret and a space, as '^' escapes in DXF text),
// '@' and '_' change places, the space stays, every other character is XORed with 0x5F.
void EncodeSatLine(std::wstring_view line, std::string& out, bool& replaced)
{
    for (wchar_t wide : line)
    {
        if (wide < 0x20 || wide > 0x7E)
        {
            replaced = true;
            wide = L'?';
        }
        const char c = static_cast<char>(wide);
        if (c == ' ')
            out += ' ';
        else if (c == 'A')
            out += "^ ";
        else if (c == '@')
            out += '_';
        else if (c == '_')
            out += '@';
        else if (c >= 0x41 && c <= 0x5E)
            out += static_cast<char>(0x5E - (c - 0x41));
        else
            out += static_cast<char>(c ^ 0x5F);
    }
}

void DecodeSatLine(std::string_view line, std::wstring& out)
{
    for (std::size_t i = 0; i < line.size(); ++i)
    {
        const auto c = static_cast<unsigned char>(line[i]);
        if (c == ' ')
            out += L' ';
        else if (c == '@')
            out += L'_';
        else if (c == '_')
            out += L'@';
        else if (c >= 0x41 && c <= 0x5E)
        {
            out += static_cast<wchar_t>(0x41 + (0x5E - c));
            // The space that follows the caret of an 'A'.
            if (c == 0x5E && i + 1 < line.size() && line[i + 1] == ' ')
                ++i;
        }
        else
            out += static_cast<wchar_t>(c ^ 0x5F);
    }
}

void WriteAcis(const OdDbEntity& entity, const OdDbAcisData& data, const char* type, EntityWriter& out)
{
    if (!data.transform().isEqualTo(OdGeMatrix3d::kIdentity))
        ++out.report().changed[ClassName(entity) +
                               ": moved after its ACIS data was read, written where the data places it"];
    out.beginEntity(type, entity);
    out.subclass("AcDbModelerGeometry");
    out.sink().integer(70, 1);
    const std::wstring& sat = data.satText().str();
    bool replaced = false;
    std::string encoded;
    for (std::size_t start = 0; start < sat.size();)
    {
        std::size_t end = sat.find(L'\n', start);
        if (end == std::wstring::npos)
            end = sat.size();
        std::wstring_view line(sat.data() + start, end - start);
        if (!line.empty() && line.back() == L'\r')
            line.remove_suffix(1);
        encoded.clear();
        EncodeSatLine(line, encoded, replaced);
        // Pieces never end between the caret and the space of an 'A', for readers that decode
        // piece by piece.
        const std::string_view rest(encoded);
        int code = 1;
        for (std::size_t piece = 0; piece < rest.size() || code == 1; code = 3)
        {
            std::size_t length = std::min(kLinePiece, rest.size() - piece);
            if (length == kLinePiece && piece + length < rest.size() && rest[piece + length - 1] == '^')
                --length;
            out.sink().text(code, rest.substr(piece, length));
            piece += length;
        }
        start = end + 1;
    }
    if (replaced)
        ++out.report().changed["ACIS data: characters beyond ASCII written as '?'"];
}

template <class E> void WriteAcisAs(const OdDbEntity& entity, EntityWriter& out, const char* type)
{
    WriteAcis(entity, static_cast<const E&>(entity).acisData(), type, out);
}

void Write3dSolid(const OdDbEntity& entity, EntityWriter& out)
{
    WriteAcisAs<OdDb3dSolid>(entity, out, "3DSOLID");
}
void WriteBody(const OdDbEntity& entity, EntityWriter& out)
{
    WriteAcisAs<OdDbBody>(entity, out, "BODY");
}
void WriteRegion(const OdDbEntity& entity, EntityWriter& out)
{
    WriteAcisAs<OdDbRegion>(entity, out, "REGION");
}
void WriteSurface(const OdDbEntity& entity, EntityWriter& out)
{
    ++out.report().changed["AcDbSurface written as BODY"];
    WriteAcisAs<OdDbSurface>(entity, out, "BODY");
}

template <class E>
OdDbEntityPtr ReadAcis(const EntityRecord& record, const FollowingRecords&, ReadContext& in)
{
    // A line is its group 1 and the group 3 pieces after it, joined before decoding.
    std::wstring sat;
    std::string line;
    bool open = false;
    record.askAll();
    for (const Tag& tag : record.tags)
    {
        if (tag.code == 1)
        {
            if (open)
            {
                DecodeSatLine(line, sat);
                sat += L'\n';
            }
            open = true;
            line.assign(tag.value);
        }
        else if (tag.code == 3 && open)
            line.append(tag.value);
    }
    if (open)
        DecodeSatLine(line, sat);
    else
    {
        // From R2013 on the data lies in a binary section of its own.
        in.skip(std::string(record.type) + " without SAT data", record.line);
        return OdDbEntityPtr();
    }
    sat += L'\n';
    OdSmartPtr<E> entity = E::createObject();
    in.applyProperties(*entity, record);
    OdDbAcisData data;
    data.setSatText(OdString(std::move(sat)));
    entity->setAcisData(data);
    return OdDbEntityPtr(entity);
}

const bool registered =
    RegisterEntityKind({"3DSOLID", L"AcDb3dSolid", &Write3dSolid, &ReadAcis<OdDb3dSolid>}) &&
    RegisterEntityKind({"BODY", L"AcDbBody", &WriteBody, &ReadAcis<OdDbBody>}) &&
    RegisterEntityKind({"REGION", L"AcDbRegion", &WriteRegion, &ReadAcis<OdDbRegion>}) &&
    RegisterEntityKind({"SURFACE", L"AcDbSurface", &WriteSurface, &ReadAcis<OdDbSurface>});
} // namespace
} // namespace dxf::detail
