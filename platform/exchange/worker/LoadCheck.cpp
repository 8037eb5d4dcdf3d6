#include "LoadCheck.h"

#include <Interface_Check.hxx>
#include <Interface_CheckTool.hxx>
#include <Interface_HGraph.hxx>
#include <Interface_InterfaceModel.hxx>
#include <Interface_ReportEntity.hxx>
#include <Interface_ShareTool.hxx>
#include <XSControl_WorkSession.hxx>
#include <cstring>
#include <new>
#include <vector>

#include "OccGuard.h"

namespace exchange
{
namespace
{
std::string Counted(int count, const char* one, const char* many)
{
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// The entities that the model's complete check list would name with a fault: one whose loading
// failed, or whose own semantic check fails (an exception in it counts as a fault, as there).
// Walked here because the complete list also checks the file's header, and for that builds a
// second graph of the whole model and copies the session's: ten times the cost of the entities'
// own checks on a large STEP file, and nothing this count uses.
int CountFaultyEntities(XSControl_WorkSession& session)
{
    const Handle(Interface_InterfaceModel) model = session.Model();
    const Handle(Interface_HGraph) graph = session.HGraph();
    Interface_CheckTool tool(graph);
    const Interface_ShareTool share(graph);
    const Standard_Integer count = model->NbEntities();
    // One handler around the whole walk, which goes on after an entity whose check raised. A signal
    // comes back through longjmp: what the walk changes is volatile, so that it is not lost then.
    volatile int faulty = 0;
    volatile Standard_Integer i = 1;
    while (i <= count)
    {
        const occt::GuardedCall checked = occt::Guarded(
            [&]
            {
                for (; i <= count; i = i + 1)
                {
                    if (model->IsReportEntity(i) && model->ReportEntity(i)->Check()->HasFailed())
                    {
                        faulty = faulty + 1;
                        continue;
                    }
                    const Handle(Standard_Transient)& entity = model->Value(i);
                    Handle(Interface_Check) check = new Interface_Check(entity);
                    if (model->HasSemanticChecks())
                        check->GetMessages(model->Check(i, Standard_False));
                    else
                        tool.FillCheck(entity, share, check);
                    if (check->HasFailed())
                        faulty = faulty + 1;
                }
            });
        if (checked.end == occt::GuardedCall::End::kOutOfMemory)
            throw std::bad_alloc();
        if (!checked.Done())
        {
            faulty = faulty + 1;
            i = i + 1;
        }
    }
    return faulty;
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
    // The checks of single entities. Most follow from the faults above (an entity that names a
    // missing one); alone, they are worth counting.
    const int faultyEntities = syntax == 0 && unresolved == 0 ? CountFaultyEntities(*session) : 0;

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
