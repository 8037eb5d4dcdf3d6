#pragma once
// The import options dialog: how surfaces come in, which entity a mesh becomes, and whether to warn
// at the polyface mesh limit. The three settings are read from the registry when it opens and
// written back only on OK.
#include "framework/CDialog.h"

class CTarvexOptionsDlg : public CDialog
{
public:
    // The framework's dialog from template 21000; the runner presets the members.
    using CDialog::CDialog;
    ~CTarvexOptionsDlg() override = default;

    int m_bWarning = 0;      // check box 201
    int m_nMeshType = -1;    // list 200: 0 polyface mesh, 1 3D faces, 2 lines, 3 points; -1 none
    int m_nSurfaceType = -1; // radio group 8000: 0 meshes, 1 edge curves; -1 none

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnOptionChanged();

    DECLARE_MESSAGE_MAP()

private:
    void ApplyEnableRules();
};

// Runs the dialog modally. 1 with the three choices filled; 0 when the user cancelled (the outputs
// are left alone); -1 when the dialog could not be shown at all (the outputs are left alone).
int GetImportOptions(HWND* owner, int* surfaceType, int* meshType, int* warning);
