#pragma once
// Angles: the drawing holds radians, DXF files hold degrees. The pair is chosen so that an angle
// written and read again comes back to the same double wherever a double of degrees allows.
namespace dxf::detail
{
double RadiansFromFile(double degrees);
// Among the doubles next to the exact degrees, one that RadiansFromFile turns back into the
// very same radians; the nearest degrees when there is none.
double DegreesForFile(double radians);
} // namespace dxf::detail
