// System variables: typed values, conversions on writing, unknown names.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "DrawingSdk.h"
#include "testsupport/ErrorOf.h"

using testsupport::errorOf;

namespace
{
// Names are matched without regard to letter case and may start with '$', as the "$insunits" case
// expects, and each variable reports its own result type.
TEST(SystemVariables, HoldTypedValues)
{
    OdDbDatabasePtr db = OdDbDatabase::createObject();
    const struct
    {
        const OdChar* name;
        int restype;
    } cases[] = {
        {L"INSUNITS", OdResBuf::kRtInt16},  {L"$insunits", OdResBuf::kRtInt16},
        {L"OSMODE", OdResBuf::kRtInt32},    {L"ENDCAPS", OdResBuf::kDxfInt8},
        {L"TEXTSIZE", OdResBuf::kRtDouble}, {L"CLAYER", OdResBuf::kRtString},
        {L"ACADVER", OdResBuf::kRtString},
    };
    for (const auto& c : cases)
        EXPECT_EQ(db->getSysVar(c.name)->restype(), c.restype) << OdString(c.name).c_str();
    // A new database starts with INSUNITS at 4 and CLAYER naming layer "0".
    EXPECT_EQ(db->getSysVar(L"INSUNITS")->getInt16(), 4);
    EXPECT_EQ(db->getSysVar(L"CLAYER")->getString(), OdString(L"0"));
    EXPECT_EQ(errorOf([&] { db->getSysVar(L"NOSUCHVAR"); }), eInvalidSysvarName);
}

TEST(SystemVariables, WritingConvertsWithinRangeAndRefusesTheRest)
{
    OdDbDatabasePtr db = OdDbDatabase::createObject();
    // A 16-bit value into a 32-bit and an 8-bit variable; an integer into a real one.
    db->setSysVar(L"OSMODE", OdResBuf::newRb(OdResBuf::kRtInt16, OdInt16(-1)));
    EXPECT_EQ(db->getSysVar(L"OSMODE")->getInt32(), -1);
    db->setSysVar(L"ENDCAPS", OdResBuf::newRb(OdResBuf::kRtInt16, OdInt16(2)));
    EXPECT_EQ(db->getSysVar(L"ENDCAPS")->getInt8(), 2);
    db->setSysVar(L"TEXTSIZE", OdResBuf::newRb(OdResBuf::kRtInt16, OdInt16(5)));
    EXPECT_EQ(db->getSysVar(L"TEXTSIZE")->getDouble(), 5.0);

    // 300 does not fit in the 8-bit ENDCAPS, and text cannot become a real, so both writes are
    // refused.
    EXPECT_EQ(errorOf([&] { db->setSysVar(L"ENDCAPS", OdResBuf::newRb(OdResBuf::kRtInt16, OdInt16(300))); }),
              eInvalidSysvarValue);
    EXPECT_EQ(
        errorOf([&] { db->setSysVar(L"TEXTSIZE", OdResBuf::newRb(OdResBuf::kRtString, OdString(L"big"))); }),
        eInvalidSysvarValue);
    // ACADVER is refused even when given a string of the right type.
    EXPECT_EQ(
        errorOf([&]
                { db->setSysVar(L"ACADVER", OdResBuf::newRb(OdResBuf::kRtString, OdString(L"AC1032"))); }),
        eInvalidSysvarValue);
    // The failed writes left ENDCAPS at the 2 set before them.
    EXPECT_EQ(db->getSysVar(L"ENDCAPS")->getInt8(), 2);
}

TEST(SystemVariables, CurrentLayerDecidesWhereNewEntitiesGo)
{
    OdDbDatabasePtr db = OdDbDatabase::createObject();
    OdDbObjectId walls;
    {
        OdDbLayerTablePtr layers = db->getLayerTableId().safeOpenObject(OdDb::kForWrite);
        OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
        layer->setName(L"Walls");
        walls = layers->add(layer);
    }
    // CLAYER accepts only the name of a layer that exists.
    EXPECT_EQ(
        errorOf([&] { db->setSysVar(L"CLAYER", OdResBuf::newRb(OdResBuf::kRtString, OdString(L"None"))); }),
        eInvalidSysvarValue);
    db->setSysVar(L"CLAYER", OdResBuf::newRb(OdResBuf::kRtString, OdString(L"walls")));
    // Lowercase "walls" finds the layer, and the variable then holds the layer's own spelling.
    EXPECT_EQ(db->getSysVar(L"CLAYER")->getString(), OdString(L"Walls"));
    OdDbPointPtr point = OdDbPoint::createObject();
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    space->appendOdDbEntity(point);
    // An entity appended to model space takes the current layer from CLAYER.
    EXPECT_EQ(point->layerId(), walls);
}
} // namespace
