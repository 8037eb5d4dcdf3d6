// CIRCLE and ARC in their object coordinate system; ELLIPSE in world coordinates.
#include "FieldTable.h"
#include "drawing/DbArc.h"
#include "drawing/DbCircle.h"
#include "drawing/DbEllipse.h"

namespace dxf::detail
{
namespace
{
OdGeVector3d circleNormal(const OdDbCircle& circle)
{
    return circle.normal();
}
OdGeVector3d arcNormal(const OdDbArc& arc)
{
    return arc.normal();
}

const FieldTable<OdDbCircle>& circleTable()
{
    using F = Fields<OdDbCircle>;
    static const FieldTable<OdDbCircle> table{
        "CIRCLE",
        {F::subclass("AcDbCircle"),
         F::optionalReal<&OdDbCircle::thickness, &OdDbCircle::setThickness>(39, 0.0),
         F::ocsPoint<&OdDbCircle::center, &OdDbCircle::setCenter>(10),
         F::real<&OdDbCircle::radius, &OdDbCircle::setRadius>(40),
         F::extrusion<&OdDbCircle::normal, &OdDbCircle::setNormal>()},
        &circleNormal};
    return table;
}

const FieldTable<OdDbArc>& arcTable()
{
    using F = Fields<OdDbArc>;
    static const FieldTable<OdDbArc> table{
        "ARC",
        {F::subclass("AcDbCircle"), F::optionalReal<&OdDbArc::thickness, &OdDbArc::setThickness>(39, 0.0),
         F::ocsPoint<&OdDbArc::center, &OdDbArc::setCenter>(10),
         F::real<&OdDbArc::radius, &OdDbArc::setRadius>(40),
         F::extrusion<&OdDbArc::normal, &OdDbArc::setNormal>(), F::subclass("AcDbArc"),
         F::angle<&OdDbArc::startAngle, &OdDbArc::setStartAngle>(50),
         F::angle<&OdDbArc::endAngle, &OdDbArc::setEndAngle>(51)},
        &arcNormal};
    return table;
}

// The ellipse is set as a whole (its axes must fit together), so the table only writes.
const FieldTable<OdDbEllipse>& ellipseTable()
{
    using F = Fields<OdDbEllipse>;
    static const FieldTable<OdDbEllipse> table{
        "ELLIPSE",
        {F::subclass("AcDbEllipse"), F::worldPoint<&OdDbEllipse::center, nullptr>(10),
         F::vector<&OdDbEllipse::majorAxis, nullptr>(11), F::extrusion<&OdDbEllipse::normal, nullptr>(),
         F::real<&OdDbEllipse::radiusRatio, nullptr>(40), F::real<&OdDbEllipse::startParam, nullptr>(41),
         F::real<&OdDbEllipse::endParam, nullptr>(42)}};
    return table;
}

OdDbEntityPtr readEllipse(const EntityRecord& record, const FollowingRecords&, ReadContext& in)
{
    OdDbEllipsePtr ellipse = OdDbEllipse::createObject();
    in.applyProperties(*ellipse, record);
    const OdGePoint3d axis = record.point(11, OdGePoint3d(1.0, 0.0, 0.0));
    ellipse->set(record.point(10), record.extrusion(), OdGeVector3d(axis.x, axis.y, axis.z),
                 record.real(40, 1.0));
    // Parameters as the file holds them; set() would take angles.
    ellipse->setStartParam(record.real(41, 0.0));
    ellipse->setEndParam(record.real(42, Oda2PI));
    return OdDbEntityPtr(ellipse);
}

const bool registered =
    RegisterEntityKind({"CIRCLE", L"AcDbCircle", &WriteByTable<OdDbCircle, circleTable>,
                        &ReadByTable<OdDbCircle, circleTable>}) &&
    RegisterEntityKind(
        {"ARC", L"AcDbArc", &WriteByTable<OdDbArc, arcTable>, &ReadByTable<OdDbArc, arcTable>}) &&
    RegisterEntityKind({"ELLIPSE", L"AcDbEllipse", &WriteByTable<OdDbEllipse, ellipseTable>, &readEllipse});
} // namespace
} // namespace dxf::detail
