/*
 * GetImportOptions presets the members and shows the dialog modally. OnInitDialog replaces the
 * presets with the stored settings, data exchange moves values between members and controls, and
 * OnOK stores them. Each radio click or list change re-reads the controls and re-applies the
 * enable rules: the list is live only for meshes, and the warning only for polyface meshes.
 */
#include "TarvexOptionsDlg.h"

#include "OptionsDialogTemplate.h"
#include "OwnerWindow.h"
#include "TarvexStrings.h"
#include "brelix/ImportVocabulary.h"
#include "framework/ModuleState.h"
#include "gui/QVLRegistry.h"

using namespace tarvex;

BEGIN_MESSAGE_MAP(CTarvexOptionsDlg, CDialog)
ON_BN_CLICKED(IDC_SURFACE_MESH, &CTarvexOptionsDlg::OnOptionChanged)
ON_BN_CLICKED(IDC_SURFACE_EDGE_CURVES, &CTarvexOptionsDlg::OnOptionChanged)
ON_CBN_SELCHANGE(IDC_MESH_TYPE, &CTarvexOptionsDlg::OnOptionChanged)
END_MESSAGE_MAP()

void CTarvexOptionsDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Check(pDX, IDC_MESH_WARNING, m_bWarning);
    // DDX_CBIndex stores the selected index, which is the mesh type because the list is unsorted;
    // no selection reads -1.
    DDX_CBIndex(pDX, IDC_MESH_TYPE, m_nMeshType);
    // DDX_Radio counts from the group's first button: Mesh reads 0, Edge curves 1, and none
    // checked reads -1.
    DDX_Radio(pDX, IDC_SURFACE_MESH, m_nSurfaceType);
}

BOOL CTarvexOptionsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    {
        QVLRegistry registry;
        registry.SetKey(brelix::kOptionsSettingsKey, 1);
        m_nSurfaceType = registry.ReadInt(brelix::kSurfaceTypeSetting, brelix::kDefaultSurfaceType);
        m_nMeshType = registry.ReadInt(brelix::kMeshTypeSetting, brelix::kDefaultMeshType);
        m_bWarning = registry.ReadBool(brelix::kWarningSetting, brelix::kDefaultWarning);
    }
    // There and back: a stored value that no control can show comes back as -1.
    UpdateData(FALSE);
    // For example, a stored Mesh Type of 7 selects no list item, so it reads back as -1, and the
    // warning box is then disabled.
    UpdateData(TRUE);
    ApplyEnableRules();
    return TRUE;
}

void CTarvexOptionsDlg::OnOK()
{
    // Reading the controls here means a -1 left by an empty selection is what gets stored.
    UpdateData(TRUE);
    {
        QVLRegistry registry;
        registry.SetKey(brelix::kOptionsSettingsKey, 1);
        // All three, whether or not their controls are enabled.
        registry.WriteInt(brelix::kSurfaceTypeSetting, m_nSurfaceType);
        registry.WriteInt(brelix::kMeshTypeSetting, m_nMeshType);
        registry.WriteBool(brelix::kWarningSetting, m_bWarning);
    }
    CDialog::OnOK();
}

void CTarvexOptionsDlg::OnOptionChanged()
{
    UpdateData(TRUE);
    ApplyEnableRules();
}

void CTarvexOptionsDlg::ApplyEnableRules()
{
    if (CWnd* meshType = GetDlgItem(IDC_MESH_TYPE))
        meshType->EnableWindow(m_nSurfaceType == brelix::kSurfacesAsMeshes);
    // Only surface type 0 with mesh type 0 enables the warning; for example, meshes as 3D faces
    // (1) disable it.
    if (CWnd* warning = GetDlgItem(IDC_MESH_WARNING))
        warning->EnableWindow(m_nSurfaceType == brelix::kSurfacesAsMeshes &&
                              m_nMeshType == brelix::kPolyfaceMesh);
}

int GetImportOptions(HWND* owner, int* surfaceType, int* meshType, int* warning)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    // The switch lets template 21000 be found among the resources registered with this module's
    // state.
    CTarvexOptionsDlg dialog(IDD_TARVEX_OPTIONS, CWnd::FromHandle(OwnerHandle(owner)));
    // OnInitDialog overwrites these presets with the stored settings before the dialog is shown.
    dialog.m_bWarning = 0;
    dialog.m_nMeshType = -1;
    dialog.m_nSurfaceType = -1;
    const INT_PTR result = dialog.DoModal();
    if (result == IDCANCEL)
        return 0;
    // A dialog that never appeared chose nothing: importing with its presets would report a
    // success for options the user never saw.
    if (result == -1)
        return -1;
    *surfaceType = dialog.m_nSurfaceType;
    *meshType = dialog.m_nMeshType;
    *warning = dialog.m_bWarning;
    return 1;
}
