/*
 * Runs the IGES import. It checks that the context carries a drawing, asks for a file and then the
 * options, reads the file into a brelix::ImportedGeometry and adds every element to the database.
 * CommandOutput sends each outcome to the command line, or to a message box when there is no user
 * IO. Each early end reports why and returns 0. A context or user IO of the wrong class throws
 * instead of reporting.
 */
#include "DrawingSdk.h"
#include "ImportCommand.h"

#include "OwnerWindow.h"
#include "TarvexOptionsDlg.h"
#include "TarvexStrings.h"
#include "QVLBrelix.h"
#include "QVLDD.h"
#include "QVLDDOpenNURBS.h"
#include "brelix/GeometrySet.h"
#include "brelix/ImportReport.h"
#include "brelix/ImportVocabulary.h"
#include "drawing/DbDatabase.h"
#include "framework/CFileDialog.h"
#include "framework/MessageBox.h"
#include "framework/ProgressLine.h"
#include "opennurbs.h"

using namespace tarvex;

namespace
{
void WarnNoDrawing(HWND* owner)
{
    MessageBoxW(OwnerHandle(owner), L"This command needs an active drawing", kProductCaption, MB_ICONWARNING);
}

// The command's messages go to the command line; a context without one shows them in a message box
// rather than losing them.
class CommandOutput
{
public:
    // io may be null, and owner is kept only for the fallback message box.
    CommandOutput(OdDbUserIO* io, HWND* owner) : m_io(io), m_owner(owner) {}

    void Cancelled() { Say(brelix::kCancelledReport); }
    void Failure(const CString& reason)
    {
        CString text;
        text.Format(brelix::kFailureReport, reason.GetString());
        Say(text);
    }
    void Imported(int count)
    {
        CString text;
        text.Format(brelix::kImportedReport, count);
        Say(text);
    }

private:
    void Say(const CString& text)
    {
        if (m_io)
        {
            // Passing the text as an argument to %s keeps any percent sign in it from being read
            // as a format directive.
            QVLDD::Print(m_io, L"%s", text.GetString());
            return;
        }
        CString line = text;
        line.Trim();
        MessageBoxW(OwnerHandle(m_owner), line, kProductCaption, MB_OK);
    }

    OdDbUserIO* m_io;
    HWND* m_owner;
};

// Every element becomes entities in model space; a failing add is left out and the rest goes on.
void AddToDrawing(const OdDbDatabasePtr& database, const brelix::ImportedGeometry& geometry, int meshType,
                  int warning)
{
    long added = 0;
    // added runs on across all the containers, so the progress count keeps climbing from one
    // element type to the next instead of restarting at zero.
    framework::ProgressStage("adding", geometry.Count());
    // Moves the progress line on after each element.
    auto each = [&](const auto& container, const auto& add)
    {
        // Each element advances the progress line whether its add succeeded or, for meshes,
        // nothing was added.
        for (int i = 0; i < container.Count(); ++i)
        {
            add(container[i]);
            framework::ProgressCount(++added);
        }
    };
    each(geometry.points, [&](const ON_3dPoint& point)
         { QVLDDOpenNURBS::AddPoint(database, point, nullptr, nullptr, nullptr); });
    each(geometry.lines,
         [&](const ON_Line& line) { QVLDDOpenNURBS::AddLine(database, line, nullptr, nullptr, nullptr); });
    each(geometry.polylines, [&](const ON_Polyline& polyline)
         { QVLDDOpenNURBS::AddPolyline(database, polyline, nullptr, nullptr, nullptr); });
    each(geometry.circles, [&](const ON_Circle& circle)
         { QVLDDOpenNURBS::AddCircle(database, circle, nullptr, nullptr, nullptr); });
    each(geometry.arcs,
         [&](const ON_Arc& arc) { QVLDDOpenNURBS::AddArc(database, arc, nullptr, nullptr, nullptr); });
    each(geometry.curves, [&](const ON_NurbsCurve& curve)
         { QVLDDOpenNURBS::AddNurbsCurve(database, curve, nullptr, nullptr, nullptr); });
    each(geometry.meshes,
         [&](const ON_Mesh& mesh)
         {
             switch (meshType)
             {
             case brelix::kPolyfaceMesh:
                 QVLDDOpenNURBS::AddMesh(database, mesh, warning, nullptr, nullptr, nullptr);
                 break;
             case brelix::k3DFaces:
                 QVLDDOpenNURBS::AddMeshAs3DFaces(database, mesh, nullptr, nullptr);
                 break;
             case brelix::kMeshAsLines:
                 QVLDDOpenNURBS::AddMeshAsLines(database, mesh, nullptr, nullptr);
                 break;
             case brelix::kMeshAsPoints:
                 QVLDDOpenNURBS::AddMeshAsPoints(database, mesh, nullptr, nullptr);
                 break;
             default: // no mesh type chosen: the meshes are read and counted, not added
                 break;
             }
         });
}
} // namespace

int ImportIGESFile(OdEdCommandContext* context, HWND* owner)
{
    if (!context)
    {
        WarnNoDrawing(owner);
        return 0;
    }
    // Released in the reverse order: user IO, database, context.
    OdDbCommandContextPtr drawingContext = OdDbCommandContext::cast(context);
    // A context that is not a drawing context is an error that is thrown, not a reported failure.
    if (drawingContext.isNull())
        throw OdError_NotThatKindOfClass(context->isA(), OdDbCommandContext::desc());
    OdDbDatabasePtr database = drawingContext->database();
    OdDbUserIOPtr userIO;
    // User IO is optional: without it, userIO stays null and messages go to boxes. A user IO of
    // the wrong class throws.
    if (OdEdUserIO* io = context->userIO())
    {
        userIO = OdDbUserIO::cast(io);
        if (userIO.isNull())
            throw OdError_NotThatKindOfClass(io->isA(), OdDbUserIO::desc());
    }
    // A context with no drawing behind it has nothing to import into.
    if (database.isNull())
    {
        WarnNoDrawing(owner);
        return 0;
    }
    CommandOutput output(userIO.get(), owner);

    CFileDialog fileDialog(TRUE, L"igs", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                           L"IGES Files (*.igs,*.iges)|*.igs;*.iges||", CWnd::FromHandle(OwnerHandle(owner)));
    // Only IDCANCEL counts as a cancel here.
    if (fileDialog.DoModal() == IDCANCEL)
    {
        output.Cancelled();
        return 0;
    }

    // These stay -1 and 0 until GetImportOptions writes them.
    int surfaceType = -1;
    int meshType = -1;
    int warning = 0;
    // 0 means the user cancelled and 1 means options were given. Any other value counts as failure
    // to show the dialog.
    const int options = GetImportOptions(owner, &surfaceType, &meshType, &warning);
    if (options == 0)
    {
        output.Cancelled();
        return 0;
    }
    if (options != 1)
    {
        output.Failure(L"Unable to show the import options");
        return 0;
    }

    brelix::ImportedGeometry geometry;
    // The reader fills each geometry container from the chosen path, with the surface type passed
    // through from the options.
    if (!QVLBrelix::FileToGeometry(fileDialog.GetPathName(), geometry.points, geometry.lines,
                                   geometry.polylines, geometry.circles, geometry.arcs, geometry.curves,
                                   geometry.meshes, surfaceType, 0))
    {
        output.Failure(QVLBrelix::GetError());
        return 0;
    }
    AddToDrawing(database, geometry, meshType, warning);
    // The count reported is every element read, including those whose add failed and meshes left
    // out because no mesh type was chosen.
    output.Imported(geometry.Count());
    return 1;
}
