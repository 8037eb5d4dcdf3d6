#include "ImportCommand.h"

#include "OwnerWindow.h"
#include "TarvexOptionsDlg.h"
#include "TarvexStrings.h"
#include "QVLBrelix.h"
#include "QVLDD.h"
#include "QVLDDOpenNURBS.h"
#include "drawing/DbDatabase.h"
#include "framework/CFileDialog.h"
#include "framework/MessageBox.h"
#include "opennurbs.h"

using namespace tarvex;

namespace
{
enum MeshType
{
    kPolyfaceMesh = 0,
    k3DFaces = 1,
    kLines = 2,
    kPoints = 3,
};

void WarnNoDrawing(HWND* owner)
{
    MessageBoxW(OwnerHandle(owner), L"This command needs an active drawing", kProductCaption, MB_ICONWARNING);
}

// The command's messages go to the command line; a context without one shows them in a message box
// rather than losing them.
class CommandOutput
{
public:
    CommandOutput(OdDbUserIO* io, HWND* owner) : m_io(io), m_owner(owner) {}

    void Cancelled() { Say(kCommandCancelled); }
    void Failure(const CString& reason)
    {
        CString text;
        text.Format(L"Failure [%s]\n", reason.GetString());
        Say(text);
    }
    void Imported(int count)
    {
        CString text;
        text.Format(L"Successfully imported %d objects\n", count);
        Say(text);
    }

private:
    void Say(const CString& text)
    {
        if (m_io)
        {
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

// The seven containers of one import, in the order they are read, added and counted.
struct ImportedGeometry
{
    ON_3dPointArray points;
    ON_ClassArray<ON_Line> lines;
    ON_ClassArray<ON_Polyline> polylines;
    ON_ClassArray<ON_Circle> circles;
    ON_ClassArray<ON_Arc> arcs;
    ON_ClassArray<ON_NurbsCurve> curves;
    ON_ClassArray<ON_Mesh> meshes;

    int Count() const
    {
        return points.Count() + lines.Count() + polylines.Count() + circles.Count() + arcs.Count() +
               curves.Count() + meshes.Count();
    }
};

// Every element becomes entities in model space; a failing add is left out and the rest goes on.
void AddToDrawing(const OdDbDatabasePtr& database, const ImportedGeometry& geometry, int meshType,
                  int warning)
{
    for (int i = 0; i < geometry.points.Count(); ++i)
        QVLDDOpenNURBS::AddPoint(database, geometry.points[i], nullptr, nullptr, nullptr);
    for (int i = 0; i < geometry.lines.Count(); ++i)
        QVLDDOpenNURBS::AddLine(database, geometry.lines[i], nullptr, nullptr, nullptr);
    for (int i = 0; i < geometry.polylines.Count(); ++i)
        QVLDDOpenNURBS::AddPolyline(database, geometry.polylines[i], nullptr, nullptr, nullptr);
    for (int i = 0; i < geometry.circles.Count(); ++i)
        QVLDDOpenNURBS::AddCircle(database, geometry.circles[i], nullptr, nullptr, nullptr);
    for (int i = 0; i < geometry.arcs.Count(); ++i)
        QVLDDOpenNURBS::AddArc(database, geometry.arcs[i], nullptr, nullptr, nullptr);
    for (int i = 0; i < geometry.curves.Count(); ++i)
        QVLDDOpenNURBS::AddNurbsCurve(database, geometry.curves[i], nullptr, nullptr, nullptr);
    for (int i = 0; i < geometry.meshes.Count(); ++i)
    {
        const ON_Mesh& mesh = geometry.meshes[i];
        switch (meshType)
        {
        case kPolyfaceMesh:
            QVLDDOpenNURBS::AddMesh(database, mesh, warning, nullptr, nullptr, nullptr);
            break;
        case k3DFaces:
            QVLDDOpenNURBS::AddMeshAs3DFaces(database, mesh, nullptr, nullptr);
            break;
        case kLines:
            QVLDDOpenNURBS::AddMeshAsLines(database, mesh, nullptr, nullptr);
            break;
        case kPoints:
            QVLDDOpenNURBS::AddMeshAsPoints(database, mesh, nullptr, nullptr);
            break;
        default: // no mesh type chosen: the meshes are read and counted, not added
            break;
        }
    }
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
    if (drawingContext.isNull())
        throw OdError_NotThatKindOfClass(context->isA(), OdDbCommandContext::desc());
    OdDbDatabasePtr database = drawingContext->database();
    OdDbUserIOPtr userIO;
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
    if (fileDialog.DoModal() == IDCANCEL)
    {
        output.Cancelled();
        return 0;
    }

    int surfaceType = -1;
    int meshType = -1;
    int warning = 0;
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

    ImportedGeometry geometry;
    if (!QVLBrelix::FileToGeometry(fileDialog.GetPathName(), geometry.points, geometry.lines,
                                   geometry.polylines, geometry.circles, geometry.arcs, geometry.curves,
                                   geometry.meshes, surfaceType, 0))
    {
        output.Failure(QVLBrelix::GetError());
        return 0;
    }
    AddToDrawing(database, geometry, meshType, warning);
    output.Imported(geometry.Count());
    return 1;
}
