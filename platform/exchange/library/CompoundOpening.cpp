/*
 * Appends shapes to a sequence, optionally replacing each compound or compsolid by its sub-shapes.
 * It uses an explicit stack and pushes children in reverse, so the output keeps the order of a
 * recursive walk.
 */
#include "CompoundOpening.h"

#include <TopoDS_Iterator.hxx>
#include <vector>

namespace exchange
{
namespace
{
bool IsContainer(const TopoDS_Shape& shape)
{
    return shape.ShapeType() == TopAbs_COMPOUND || shape.ShapeType() == TopAbs_COMPSOLID;
}
} // namespace

void AppendShape(const TopoDS_Shape& shape, bool open, TopTools_HSequenceOfShape& out)
{
    // An explicit stack: a file can nest compounds deeper than the call stack allows.
    std::vector<TopoDS_Shape> pending{shape};
    while (!pending.empty())
    {
        TopoDS_Shape current = pending.back();
        pending.pop_back();
        if (current.IsNull())
            continue;
        if (!open || !IsContainer(current))
        {
            out.Append(current);
            continue;
        }
        std::vector<TopoDS_Shape> children;
        // Both flags set make each child's location and orientation compose with those of the
        // compound it sits in.
        for (TopoDS_Iterator it(current, Standard_True, Standard_True); it.More(); it.Next())
            children.push_back(it.Value());
        // Reversed so that the first child is popped first: children A, B, C are pushed as C, B,
        // A, and A comes off the back.
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
}
} // namespace exchange
