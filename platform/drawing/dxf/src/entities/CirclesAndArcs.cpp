// CIRCLE and ARC in their object coordinate system; ELLIPSE in world coordinates.
#include <cmath>

#include "drawing/DbArc.h"
#include "drawing/DbCircle.h"
#include "drawing/DbEllipse.h"
#include "entities/FieldTable.h"

namespace dxf::detail
{
namespace
{
OdGeVector3d CircleNormal(const OdDbCircle& circle)
{
    return circle.normal();
}
OdGeVector3d ArcNormal(const OdDbArc& arc)
{
    return arc.normal();
}

const FieldTable<OdDbCircle>& CircleTable()
{
    using F = Fields<OdDbCircle>;
    static const FieldTable<OdDbCircle> table{
        "CIRCLE",
        {F::subclass("AcDbCircle"),
         F::optionalReal<&OdDbCircle::thickness, &OdDbCircle::setThickness>(39, 0.0),
         F::ocsPoint<&OdDbCircle::center, &OdDbCircle::setCenter>(10),
         F::real<&OdDbCircle::radius, &OdDbCircle::setRadius>(40),
         F::extrusion<&OdDbCircle::normal, &OdDbCircle::setNormal>()},
        &CircleNormal};
    return table;
}

const FieldTable<OdDbArc>& ArcTable()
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
        &ArcNormal};
    return table;
}

// The ellipse is set as a whole (its axes must fit together), so the table only writes.
const FieldTable<OdDbEllipse>& EllipseTable()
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

OdDbEntityPtr ReadEllipse(const EntityRecord& record, const FollowingRecords&, ReadContext& in)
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

// A circle or an arc facing down is written facing up (FacesDown): the same world centre, the
// angles mirrored about the object y axis and swapped so that the arc still runs
// counter-clockwise about its normal, the thickness turned round with the normal.
double MirroredAngle(double radians)
{
    const double mirrored = std::fmod(OdaPI - radians, Oda2PI);
    return mirrored < 0.0 ? mirrored + Oda2PI : mirrored;
}

template <class E> void TurnUp(const E& entity, E& up)
{
    up.setCenter(entity.center());
    up.setRadius(entity.radius());
    up.setNormal(-entity.normal());
    up.setThickness(-entity.thickness());
}

void WriteCircle(const OdDbEntity& entity, EntityWriter& out)
{
    const auto& circle = static_cast<const OdDbCircle&>(entity);
    if (!FacesDown(circle.normal()))
        return WriteByTable<OdDbCircle, CircleTable>(entity, out);
    OdDbCirclePtr up = OdDbCircle::createObject();
    TurnUp(circle, *up);
    out.beginEntity(CircleTable().dxfType(), circle);
    CircleTable().write(*up, out);
}

void WriteArc(const OdDbEntity& entity, EntityWriter& out)
{
    const auto& arc = static_cast<const OdDbArc&>(entity);
    if (!FacesDown(arc.normal()))
        return WriteByTable<OdDbArc, ArcTable>(entity, out);
    OdDbArcPtr up = OdDbArc::createObject();
    TurnUp(arc, *up);
    up->setStartAngle(MirroredAngle(arc.endAngle()));
    up->setEndAngle(MirroredAngle(arc.startAngle()));
    out.beginEntity(ArcTable().dxfType(), arc);
    ArcTable().write(*up, out);
}

// An ellipse facing down runs clockwise seen from above; turned up (FacesDown) its minor axis
// turns round, so the point at parameter t is found at -t: the parameters are mirrored and swapped.
void WriteEllipse(const OdDbEntity& entity, EntityWriter& out)
{
    const auto& ellipse = static_cast<const OdDbEllipse&>(entity);
    if (!FacesDown(ellipse.normal()))
        return WriteByTable<OdDbEllipse, EllipseTable>(entity, out);
    OdDbEllipsePtr up = OdDbEllipse::createObject();
    up->set(ellipse.center(), -ellipse.normal(), ellipse.majorAxis(), ellipse.radiusRatio());
    up->setStartParam(Oda2PI - ellipse.endParam());
    up->setEndParam(Oda2PI - ellipse.startParam());
    out.beginEntity(EllipseTable().dxfType(), ellipse);
    EllipseTable().write(*up, out);
}

const bool registered =
    RegisterEntityKind({"CIRCLE", L"AcDbCircle", &WriteCircle, &ReadByTable<OdDbCircle, CircleTable>}) &&
    RegisterEntityKind({"ARC", L"AcDbArc", &WriteArc, &ReadByTable<OdDbArc, ArcTable>}) &&
    RegisterEntityKind({"ELLIPSE", L"AcDbEllipse", &WriteEllipse, &ReadEllipse});
} // namespace
} // namespace dxf::detail
