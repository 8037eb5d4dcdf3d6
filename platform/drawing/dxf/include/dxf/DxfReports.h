#pragma once
// What a save or an open did besides succeeding or failing: counts of entities and of what was
// left out, so that nothing is lost without a word.
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "drawing/OdString.h"
#include "dxf/DxfExport.h"

namespace dxf
{
struct DXF_API WriteReport
{
    // Entities written, sub-entities (vertices, face records) not counted.
    std::size_t entitiesWritten = 0;
    // Entities not written, by reason, e.g. "AcDbLine: coordinate not a finite number" or
    // "AcDbFoo: no DXF R2000 entity".
    std::map<std::string, std::size_t> leftOut;
    // Entities written in another form than the drawing holds them, e.g.
    // "AcDbSurface written as BODY".
    std::map<std::string, std::size_t> changed;

    std::size_t totalLeftOut() const;
};

struct DXF_API ReadReport
{
    // Entities added to the drawing, sub-entities not counted.
    std::size_t entitiesRead = 0;
    // What the drawing neither holds nor keeps, which saving therefore loses, by reason: the
    // DXF type for types a file older than R2000 has and R2000 lacks ("unknown entity
    // LEADER"), or what was wrong ("entity outside a block").
    std::map<std::string, std::size_t> skipped;
    // Entities the drawing does not model, kept as the file held them and written back in
    // their place on saving, by DXF type. The rest of the file that the drawing does not model
    // (header variables, classes, tables, objects, extended data, ...) is kept likewise.
    std::map<std::string, std::size_t> kept;
    // The first few findings with their line numbers, for the user: what is wrong with the
    // drawing as the file holds it (kept so), what opening changed, and why a record was
    // skipped where its reason in `skipped` does not tell all.
    std::vector<OdString> warnings;

    std::size_t totalSkipped() const;
    // Saving the drawing loses something of the file it was opened from.
    bool losesSomething() const { return totalSkipped() > 0; }
};
} // namespace dxf
