#pragma once
// The options dialog as its resource: template 21000 and the initialisation data that fills its
// mesh-type list.
#include "framework/DialogTemplate.h"

namespace tarvex
{
inline constexpr unsigned int IDD_TARVEX_OPTIONS = 21000;
inline constexpr int IDC_SURFACE_MESH = 8000; // first radio button of the surface group
inline constexpr int IDC_SURFACE_EDGE_CURVES = 8001;
inline constexpr int IDC_MESH_TYPE = 200; // list; item index = mesh type
inline constexpr int IDC_MESH_WARNING = 201;

framework::DialogTemplate OptionsDialogTemplate();
framework::DialogInitData OptionsDialogInitData();
} // namespace tarvex
