// POINT, LINE, RAY and XLINE: points and directions in world coordinates.
#include "drawing/DbLine.h"
#include "drawing/DbPoint.h"
#include "drawing/DbRay.h"
#include "drawing/DbXline.h"
#include "entities/FieldTable.h"

namespace dxf::detail
{
namespace
{
// The table is built on the first call and kept. Each entry binds a group code to the getter and
// setter pair that WriteByTable and ReadByTable use, and optionalReal gives thickness 39 the
// default 0.0.
const FieldTable<OdDbPoint>& PointTable()
{
    using F = Fields<OdDbPoint>;
    static const FieldTable<OdDbPoint> table{
        "POINT",
        {F::subclass("AcDbPoint"), F::worldPoint<&OdDbPoint::position, &OdDbPoint::setPosition>(10),
         F::optionalReal<&OdDbPoint::thickness, &OdDbPoint::setThickness>(39, 0.0),
         F::extrusion<&OdDbPoint::normal, &OdDbPoint::setNormal>()}};
    return table;
}

const FieldTable<OdDbLine>& LineTable()
{
    using F = Fields<OdDbLine>;
    // LINE lists thickness 39 before its two world points 10 and 11, unlike POINT, which lists it
    // after the position.
    static const FieldTable<OdDbLine> table{
        "LINE",
        {F::subclass("AcDbLine"), F::optionalReal<&OdDbLine::thickness, &OdDbLine::setThickness>(39, 0.0),
         F::worldPoint<&OdDbLine::startPoint, &OdDbLine::setStartPoint>(10),
         F::worldPoint<&OdDbLine::endPoint, &OdDbLine::setEndPoint>(11),
         F::extrusion<&OdDbLine::normal, &OdDbLine::setNormal>()}};
    return table;
}

const FieldTable<OdDbRay>& RayTable()
{
    using F = Fields<OdDbRay>;
    // RAY and XLINE have no thickness or extrusion; their direction goes through vector group 11.
    static const FieldTable<OdDbRay> table{"RAY",
                                           {F::subclass("AcDbRay"),
                                            F::worldPoint<&OdDbRay::basePoint, &OdDbRay::setBasePoint>(10),
                                            F::vector<&OdDbRay::unitDir, &OdDbRay::setUnitDir>(11)}};
    return table;
}

const FieldTable<OdDbXline>& XlineTable()
{
    using F = Fields<OdDbXline>;
    static const FieldTable<OdDbXline> table{
        "XLINE",
        {F::subclass("AcDbXline"), F::worldPoint<&OdDbXline::basePoint, &OdDbXline::setBasePoint>(10),
         F::vector<&OdDbXline::unitDir, &OdDbXline::setUnitDir>(11)}};
    return table;
}

// The && chain registers the kinds left to right during static initialisation. It stops at the
// first RegisterEntityKind that returns false, so any later kinds are then not registered.
const bool registered = RegisterEntityKind({"POINT", L"AcDbPoint", &WriteByTable<OdDbPoint, PointTable>,
                                            &ReadByTable<OdDbPoint, PointTable>}) &&
                        RegisterEntityKind({"LINE", L"AcDbLine", &WriteByTable<OdDbLine, LineTable>,
                                            &ReadByTable<OdDbLine, LineTable>}) &&
                        RegisterEntityKind({"RAY", L"AcDbRay", &WriteByTable<OdDbRay, RayTable>,
                                            &ReadByTable<OdDbRay, RayTable>}) &&
                        RegisterEntityKind({"XLINE", L"AcDbXline", &WriteByTable<OdDbXline, XlineTable>,
                                            &ReadByTable<OdDbXline, XlineTable>});
} // namespace
} // namespace dxf::detail
