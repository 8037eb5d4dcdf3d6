/*
 * Gives the point of a vertex shape, with its location applied, in openNURBS form; it never
 * reports failure.
 */
#include "VertexConversion.h"

#include <BRep_Tool.hxx>
#include <TopoDS.hxx>

#include "ValueConversion.h"

namespace brelix
{
int VertexToPoint(const TopoDS_Shape& vertex, ON_3dPoint& point)
{
    point = PntToPoint(BRep_Tool::Pnt(TopoDS::Vertex(vertex)));
    return 1;
}
} // namespace brelix
