// The layer table: layer "0", new layers with colour and states, names, entities on layers.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "DrawingSdk.h"
#include "testsupport/ErrorOf.h"

using testsupport::errorOf;

namespace
{
// Adds a named layer and returns its id. Errors from add, such as a duplicate or invalid name,
// propagate as exceptions, which errorOf catches in the tests.
OdDbObjectId addLayer(OdDbDatabase* db, const OdString& name)
{
    OdDbLayerTablePtr layers = db->getLayerTableId().safeOpenObject(OdDb::kForWrite);
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->setName(name);
    return layers->add(layer);
}

TEST(Layers, ANewDrawingHasLayerZeroAndNewLayersKeepTheirStates)
{
    OdDbDatabasePtr db = OdDbDatabase::createObject();
    OdDbLayerTablePtr layers = db->getLayerTableId().safeOpenObject(OdDb::kForWrite);
    EXPECT_EQ(layers->getAt(L"0"), db->getLayerZeroId());

    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    // A fresh layer record defaults to colour index 7 and is neither frozen, locked nor off.
    EXPECT_EQ(layer->colorIndex(), 7);
    EXPECT_FALSE(layer->isFrozen() || layer->isLocked() || layer->isOff());
    layer->setName(L"Walls");
    OdCmColor red;
    red.setRGB(255, 0, 0);
    layer->setColor(red);
    layer->setIsFrozen(true);
    layer->setIsLocked(true);
    layer->setIsOff(true);
    const OdDbObjectId id = layers->add(layer);
    // Both pointers are released before the record is opened again by id, so the checks below read
    // what the table stored.
    layer.release();
    layers.release();

    OdDbLayerTableRecordPtr stored = id.safeOpenObject();
    EXPECT_TRUE(stored->isFrozen() && stored->isLocked() && stored->isOff());
    EXPECT_EQ(stored->color().colorMethod(), OdCmEntityColor::kByColor);
    EXPECT_EQ(stored->color().red(), 255);
    OdDbLayerTablePtr table = db->getLayerTableId().safeOpenObject();
    EXPECT_TRUE(table->has(L"WALLS")); // names ignore letter case
    // Looking up the lowercase name must return the same record id as the add did.
    EXPECT_EQ(OdDbLayerTableRecordPtr(table->getAt(L"walls", OdDb::kForRead))->objectId(), id);
}

TEST(Layers, NamesAreCheckedAndLayerZeroStays)
{
    OdDbDatabasePtr db = OdDbDatabase::createObject();
    addLayer(db, L"Doors");
    // A name that differs from "Doors" only in letter case counts as a duplicate.
    EXPECT_EQ(errorOf([&] { addLayer(db, L"doors"); }), eDuplicateRecordName);
    EXPECT_EQ(errorOf([&] { addLayer(db, L"a/b"); }), eInvalidSymbolTableName);
    EXPECT_EQ(errorOf([&] { addLayer(db, L""); }), eInvalidSymbolTableName);
    // Layer 0 cannot be erased or renamed; erase reports this through its return value, while
    // setName raises it.
    OdDbLayerTableRecordPtr zero = db->getLayerZeroId().safeOpenObject(OdDb::kForWrite);
    EXPECT_EQ(zero->erase(), eNotApplicable);
    EXPECT_EQ(errorOf([&] { zero->setName(L"Other"); }), eNotApplicable);
}

TEST(Layers, EntitiesTakeLayersByNameOrId)
{
    OdDbDatabasePtr db = OdDbDatabase::createObject();
    const OdDbObjectId walls = addLayer(db, L"Walls");
    OdDbLinePtr line = OdDbLine::createObject();
    EXPECT_EQ(line->layer(), OdString(L"0"));
    // Setting a layer by name needs a database to look the name up in, and the line is not in one
    // yet; setting it by id works without one.
    EXPECT_EQ(errorOf([&] { line->setLayer(L"Walls"); }), eNoDatabase);
    line->setLayer(walls);
    EXPECT_EQ(line->layer(), OdString(L"Walls"));
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    // Once the line is in the database, layerId resolves to the record it was given.
    space->appendOdDbEntity(line);
    EXPECT_EQ(line->layerId(), walls);
    line->setLayer(L"0");
    EXPECT_EQ(line->layerId(), db->getLayerZeroId());
    EXPECT_EQ(errorOf([&] { line->setLayer(L"Missing"); }), eKeyNotFound);
    // The model space id names a block record, not a layer, so it is refused as the wrong type.
    EXPECT_EQ(errorOf([&] { line->setLayer(db->getModelSpaceId()); }), eWrongObjectType);
}
} // namespace
