/*
 * Four entity kinds each hold solid-model geometry as SAT text in an OdDbAcisData. Setting the
 * data replaces it, and transforming hands the matrix to that data. acisIn reads a SAT file,
 * splits it into bodies with readSatBodies, and wraps each body in the entity class matching its
 * kind.
 */
#include "drawing/DbAcisEntities.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "SatReader.h"
#include "framework/TextEncoding.h"

ODRX_DEFINE_MEMBERS(OdDb3dSolid, OdDbEntity, L"AcDb3dSolid", L"3DSOLID")
ODRX_DEFINE_MEMBERS(OdDbBody, OdDbEntity, L"AcDbBody", L"BODY")
ODRX_DEFINE_MEMBERS(OdDbRegion, OdDbEntity, L"AcDbRegion", L"REGION")
ODRX_DEFINE_MEMBERS(OdDbSurface, OdDbEntity, L"AcDbSurface", L"SURFACE")

void OdDb3dSolid::setAcisData(const OdDbAcisData& data)
{
    assertWriteEnabled();
    m_data = data;
}

OdResult OdDb3dSolid::cleanBody()
{
    assertWriteEnabled();
    // Empty data has nothing to clean; it is left as it is and counts as success.
    if (m_data.isNull())
        return eOk;
    std::string cleaned;
    // The text is sent as UTF-8 and the result comes back through OdString. On failure the stored
    // data is left unchanged.
    const OdResult result = cleanSatBody(framework::ToUtf8(m_data.satText().str()), cleaned);
    if (result != eOk)
        return result;
    m_data.setSatText(OdString(cleaned.c_str()));
    return eOk;
}

OdResult OdDb3dSolid::transformBy(const OdGeMatrix3d& xform)
{
    assertWriteEnabled();
    m_data.applyTransform(xform);
    return eOk;
}

void OdDbBody::setAcisData(const OdDbAcisData& data)
{
    assertWriteEnabled();
    m_data = data;
}

OdResult OdDbBody::transformBy(const OdGeMatrix3d& xform)
{
    assertWriteEnabled();
    m_data.applyTransform(xform);
    return eOk;
}

void OdDbRegion::setAcisData(const OdDbAcisData& data)
{
    assertWriteEnabled();
    m_data = data;
}

OdResult OdDbRegion::transformBy(const OdGeMatrix3d& xform)
{
    assertWriteEnabled();
    m_data.applyTransform(xform);
    return eOk;
}

void OdDbSurface::setAcisData(const OdDbAcisData& data)
{
    assertWriteEnabled();
    m_data = data;
}

OdResult OdDbSurface::transformBy(const OdGeMatrix3d& xform)
{
    assertWriteEnabled();
    m_data.applyTransform(xform);
    return eOk;
}

namespace
{
// Creates a new entity of type T holding the given SAT text as its data.
template <class T> OdDbEntityPtr entityWith(const std::string& sat)
{
    OdSmartPtr<T> entity = T::createObject();
    OdDbAcisData data;
    data.setSatText(OdString(sat.c_str()));
    entity->setAcisData(data);
    return OdDbEntityPtr(entity);
}
} // namespace

OdResult OdDbBody::acisIn(const OdString& path, OdDbEntityPtrArray& entities)
{
    const std::filesystem::path file = std::filesystem::u8path(framework::ToUtf8(path.str()));
    // A folder opens like a file here but fails on the first read, with an exception of the
    // C++ library: refused up front, and read errors are caught, so that only result codes leave.
    std::error_code error;
    // The error_code overload reports a missing path as false instead of throwing, so a missing
    // file also ends here.
    if (!std::filesystem::is_regular_file(file, error))
        return eCantOpenFile;
    std::string text;
    try
    {
        std::ifstream stream(file, std::ios::binary);
        if (!stream)
            return eCantOpenFile;
        text.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
        // Only a hard read error sets bad(); reaching the end of the file does not.
        if (stream.bad())
            return eCantOpenFile;
    }
    catch (const std::ios_base::failure&)
    {
        return eCantOpenFile;
    }
    std::vector<SatBody> bodies;
    const OdResult status = readSatBodies(text, bodies);
    // A parse failure returns before anything is appended, so entities keeps its earlier contents.
    if (status != eOk)
        return status;
    // New entities go after whatever entities already held, in the order the bodies came from
    // readSatBodies.
    for (const auto& body : bodies)
    {
        switch (body.kind)
        {
        case SatBody::kRegion:
            entities.append(entityWith<OdDbRegion>(body.sat));
            break;
        case SatBody::kSurface:
            entities.append(entityWith<OdDbSurface>(body.sat));
            break;
        case SatBody::kSolid:
            entities.append(entityWith<OdDb3dSolid>(body.sat));
            break;
        case SatBody::kBody:
            entities.append(entityWith<OdDbBody>(body.sat));
            break;
        }
    }
    return eOk;
}
