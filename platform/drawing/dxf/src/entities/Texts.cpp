// TEXT in its object coordinate system; MTEXT with its location and direction in world
// coordinates.
#include "drawing/DbMText.h"
#include "drawing/DbText.h"
#include "entities/FieldTable.h"

namespace dxf::detail
{
namespace
{
// Given to the TEXT table next to its fields; it returns the text's own normal, which is the same
// value the extrusion field reads and writes.
OdGeVector3d TextNormal(const OdDbText& text)
{
    return text.normal();
}

const FieldTable<OdDbText>& TextTable()
{
    using F = Fields<OdDbText>;
    static const FieldTable<OdDbText> table{
        "TEXT",
        {F::subclass("AcDbText"), F::optionalReal<&OdDbText::thickness, &OdDbText::setThickness>(39, 0.0),
         F::ocsPoint<&OdDbText::position, &OdDbText::setPosition>(10),
         F::real<&OdDbText::height, &OdDbText::setHeight>(40),
         F::text<&OdDbText::textString, &OdDbText::setTextString>(1),
         F::angle<&OdDbText::rotation, &OdDbText::setRotation>(50),
         F::optionalReal<&OdDbText::widthFactor, &OdDbText::setWidthFactor>(41, 1.0),
         F::angle<&OdDbText::oblique, &OdDbText::setOblique>(51),
         F::textStyle<&OdDbText::textStyle, &OdDbText::setTextStyle>(),
         F::choice<&OdDbText::horizontalMode, &OdDbText::setHorizontalMode>(72, OdDb::kTextLeft,
                                                                            OdDb::kTextFit),
         // Always written: the drawing keeps the point also for left-aligned texts.
         F::ocsPoint<&OdDbText::alignmentPoint, &OdDbText::setAlignmentPoint>(11),
         F::extrusion<&OdDbText::normal, &OdDbText::setNormal>(), F::subclass("AcDbText"),
         F::choice<&OdDbText::verticalMode, &OdDbText::setVerticalMode>(73, OdDb::kTextBase, OdDb::kTextTop)},
        &TextNormal};
    return table;
}

// Unlike TEXT, the location is a world point and no normal function is passed. Group 72 is a fixed
// value with no member behind it. The direction is a plain vector under group 11.
const FieldTable<OdDbMText>& MtextTable()
{
    using F = Fields<OdDbMText>;
    static const FieldTable<OdDbMText> table{
        "MTEXT",
        {F::subclass("AcDbMText"), F::worldPoint<&OdDbMText::location, &OdDbMText::setLocation>(10),
         F::real<&OdDbMText::textHeight, &OdDbMText::setTextHeight>(40),
         F::real<&OdDbMText::width, &OdDbMText::setWidth>(41),
         F::choice<&OdDbMText::attachment, &OdDbMText::setAttachment>(71, OdDbMText::kTopLeft,
                                                                      OdDbMText::kBottomRight),
         // Left to right: the only direction of flow the drawing knows.
         F::constant(72, 1), F::longText<&OdDbMText::contents, &OdDbMText::setContents>(),
         F::textStyle<&OdDbMText::textStyle, &OdDbMText::setTextStyle>(),
         F::extrusion<&OdDbMText::normal, &OdDbMText::setNormal>(),
         F::vector<&OdDbMText::direction, &OdDbMText::setDirection>(11),
         F::real<&OdDbMText::lineSpacingFactor, &OdDbMText::setLineSpacingFactor>(44)}};
    return table;
}

// Reads every field through TextTable, then fills in the alignment point when group 11 is absent.
// For example, a record with 10 at (5,2,0) and no 11 ends with an alignment point of (5,2,0).
OdDbEntityPtr ReadText(const EntityRecord& record, const FollowingRecords& following, ReadContext& in)
{
    OdDbEntityPtr entity = ReadByTable<OdDbText, TextTable>(record, following, in);
    // Left-aligned texts may leave the alignment point out: it is the position then.
    if (!record.has(11))
    {
        auto& text = static_cast<OdDbText&>(*entity);
        text.setAlignmentPoint(text.position());
    }
    return entity;
}

// A direction given under group 11 wins over a rotation. Group 50 is used only when 11 is absent,
// converted by RadiansFromFile; a record that has both keeps the direction from 11.
OdDbEntityPtr ReadMText(const EntityRecord& record, const FollowingRecords& following, ReadContext& in)
{
    OdDbEntityPtr entity = ReadByTable<OdDbMText, MtextTable>(record, following, in);
    // Files may give the direction as a rotation in the text's plane instead.
    if (!record.has(11) && record.has(50))
        static_cast<OdDbMText&>(*entity).setRotation(RadiansFromFile(record.real(50, 0.0)));
    return entity;
}

// Runs while statics are initialised. Because of the short-circuiting &&, MTEXT is registered only
// if the TEXT registration returned true.
const bool registered =
    RegisterEntityKind({"TEXT", L"AcDbText", &WriteByTable<OdDbText, TextTable>, &ReadText}) &&
    RegisterEntityKind({"MTEXT", L"AcDbMText", &WriteByTable<OdDbMText, MtextTable>, &ReadMText});
} // namespace
} // namespace dxf::detail
