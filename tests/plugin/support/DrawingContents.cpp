/*
 * Counts a drawing's model-space entities by kind. Each entity's class name is mapped to the short
 * name the import's expectations use. A class missing from the map is counted under its own name,
 * so an unexpected entity still shows up in a mismatch.
 */
#include "DrawingContents.h"

#include <map>

#include "DrawingSdk.h"
#include "framework/TextEncoding.h"

namespace tarvex_test
{
EntityCounts ModelSpaceEntities(OdDbDatabase* database)
{
    // Built once on first call; the keys are runtime class names, the values are the names used in
    // EntityCounts.
    static const std::map<std::wstring, std::string> kKinds = {
        {L"AcDbPoint", "POINT"},           {L"AcDbLine", "LINE"},     {L"AcDb3dPolyline", "POLYLINE"},
        {L"AcDbPolyFaceMesh", "POLYFACE"}, {L"AcDbCircle", "CIRCLE"}, {L"AcDbArc", "ARC"},
        {L"AcDbSpline", "SPLINE"},         {L"AcDbFace", "3DFACE"}};
    EntityCounts counts;
    OdDbBlockTableRecordPtr modelSpace = database->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = modelSpace->newIterator(); !it->done(); it->step())
    {
        const std::wstring name = it->entity()->isA()->name().str();
        const auto kind = kKinds.find(name);
        // A kind seen for the first time starts at zero in the map before += 1.
        counts[kind != kKinds.end() ? kind->second : framework::ToUtf8(name)] += 1;
    }
    return counts;
}
} // namespace tarvex_test
