#include "LoadCheck.h"

#include <Interface_Check.hxx>
#include <Interface_CheckIterator.hxx>
#include <Interface_InterfaceModel.hxx>
#include <XSControl_WorkSession.hxx>
#include <cstring>
#include <vector>

namespace exchange
{
namespace
{
std::string Counted(int count, const char* one, const char* many)
{
    return std::to_string(count) + " " + (count == 1 ? one : many);
}
} // namespace

std::string DescribeLoadFaults(const XSControl_Reader& reader)
{
    const Handle(XSControl_WorkSession)& session = reader.WS();
    if (session.IsNull() || session->Model().IsNull())
        return {};
    // The check of the file as a whole holds the parser's faults, one message each.
    int syntax = 0, unresolved = 0, otherGlobal = 0;
    const Handle(Interface_Check) global = session->Model()->GlobalCheck();
    for (Standard_Integer i = 1; i <= global->NbFails(); ++i)
    {
        const char* text = global->CFail(i);
        if (std::strstr(text, "Incorrect syntax"))
            ++syntax;
        else if (std::strstr(text, "Unresolved Reference"))
            ++unresolved;
        else
            ++otherGlobal;
    }
    // The checks of single entities (number 0 is the file's own, counted above). Most follow from
    // the faults above (an entity that names a missing one); alone, they are worth counting.
    int faultyEntities = 0;
    if (syntax == 0 && unresolved == 0)
    {
        Interface_CheckIterator checks = session->ModelCheckList();
        for (checks.Start(); checks.More(); checks.Next())
            if (checks.Number() != 0 && checks.Value()->NbFails() > 0)
                ++faultyEntities;
    }

    std::vector<std::string> parts;
    if (syntax)
        parts.push_back(Counted(syntax, "syntax error", "syntax errors"));
    if (unresolved)
        parts.push_back(Counted(unresolved, "unresolved reference", "unresolved references"));
    if (otherGlobal)
        parts.push_back(Counted(otherGlobal, "other fault", "other faults"));
    if (faultyEntities)
        parts.push_back(Counted(faultyEntities, "faulty entity", "faulty entities"));
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i)
        text += (i == 0 ? "" : i + 1 == parts.size() ? " and " : ", ") + parts[i];
    return text;
}
} // namespace exchange
