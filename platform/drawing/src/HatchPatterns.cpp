#include "HatchPatterns.h"

#include <cmath>

#include "drawing/GeTol.h"

namespace
{
// One family as pattern files write it: angle in degrees, base point, and the offset between
// lines in the family's own frame (along the line, then across it).
OdHatchPatternLine family(double degrees, double alongOffset, double acrossOffset)
{
    OdHatchPatternLine line;
    line.m_dLineAngle = degrees * OdaPI / 180.0;
    const double c = std::cos(line.m_dLineAngle), s = std::sin(line.m_dLineAngle);
    line.m_patternOffset =
        OdGeVector2d(alongOffset * c - acrossOffset * s, alongOffset * s + acrossOffset * c);
    return line;
}
} // namespace

bool predefinedHatchPattern(const OdString& name, OdHatchPattern& pattern)
{
    pattern.clear();
    if (name.iCompare(L"SOLID") == 0)
        return true;
    if (name.iCompare(L"LINE") == 0)
        pattern.append(family(0.0, 0.0, 3.175));
    else if (name.iCompare(L"ANSI31") == 0)
        pattern.append(family(45.0, 0.0, 3.175));
    else if (name.iCompare(L"ANSI37") == 0)
    {
        pattern.append(family(45.0, 0.0, 3.175));
        pattern.append(family(135.0, 0.0, 3.175));
    }
    else if (name.iCompare(L"NET") == 0)
    {
        pattern.append(family(0.0, 0.0, 3.175));
        pattern.append(family(90.0, 0.0, 3.175));
    }
    else
        return false;
    return true;
}
