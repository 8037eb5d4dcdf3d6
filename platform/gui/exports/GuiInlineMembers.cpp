// Compiled into every module that links gui_inline_exports (the two deliverables): it uses each
// member that the GUI utility classes define in their declarations, so that the compiler emits
// those members (and the virtual tables that only inline destructors key) in that module, where
// their default visibility exports them.
//
// Ordinary members are kept by their addresses, which the compiler must emit the members for;
// constructors and destructors have no address to take, so a function that is never called
// builds and copies each object, compiled without optimisation so that those calls stay calls.
#include <tuple>

#include "gui/QVLBalloon.h"
#include "gui/QVLButton.h"
#include "gui/QVLCheckMessageBox.h"
#include "gui/QVLFileDropListCtrl.h"
#include "gui/QVLGUIUtils.h"
#include "gui/QVLMDIClient.h"
#include "gui/QVLRegistry.h"
#include "gui/QVLSplashScreen.h"
#include "gui/QVLToolbar.h"
#include "gui/QVLXML.h"

namespace
{
// The protected members are reached from derived classes. OnChildNotify is virtual, so its
// address names a slot, not the function: it is called directly instead.
struct ToolbarMembers : QVLToolbar
{
    BOOL Use(LRESULT* result) { return QVLToolbar::OnChildNotify(0, 0, 0, result); }
};

struct XmlMembers : QVLXML
{
    static auto SetPos() { return &XmlMembers::x_SetPos; }
};

__attribute__((used)) const auto kMemberAddresses = std::make_tuple(
    &QVLRegistry::PathIsValid, &QVLRegistry::GetCurrentPath, &QVLRegistry::GetRootKey,
    static_cast<QVLRegistry& (QVLRegistry::*)(const QVLRegistry&)>(&QVLRegistry::operator=),
    &QVLToolbar::GetTextOptions, &QVLToolbar::GetIconOptions,
    static_cast<BOOL (QVLToolbar::*)(UINT)>(&QVLToolbar::LoadBitmapW), &QVLFileDropListCtrl::GetDropMode,
    &QVLButton::GetVersionI, &QVLButton::GetVersionC, &QVLMDIClient::GetBkColor,
    &QVLMDIClient::GetDisplayMode, &QVLMDIClient::GetFileName, &QVLMDIClient::GetOrigin,
    &QVLMDIClient::GetImageSize, static_cast<void (QVLMDIClient::*)(int, int, int)>(&QVLMDIClient::SetOrigin),
    static_cast<void (QVLMDIClient::*)(const CPoint&, int)>(&QVLMDIClient::SetOrigin),
    &QVLMDIClient::SetAutoSaveRestore, &QVLMDIClient::GetAutoSaveRestore,
    static_cast<QVLSplashScreen& (QVLSplashScreen::*)(const QVLSplashScreen&)>(&QVLSplashScreen::operator=),
    static_cast<QVLBalloon& (QVLBalloon::*)(const QVLBalloon&)>(&QVLBalloon::operator=),
    static_cast<QVLGUIUtils& (QVLGUIUtils::*)(const QVLGUIUtils&)>(&QVLGUIUtils::operator=), &QVLXML::GetDoc,
    &QVLXML::GetError, &QVLXML::AddElem, &QVLXML::AddChildElem, &QVLXML::SetAttrib, &QVLXML::AddAttrib,
    &QVLXML::SetChildAttrib, &QVLXML::AddChildAttrib, &QVLXML::GetData, &QVLXML::GetChildData,
    &QVLXML::GetAttrib, &QVLXML::GetChildAttrib, &QVLXML::GetChildTagName, &QVLXML::ResetPos,
    &QVLXML::ResetMainPos, &QVLXML::ResetChildPos, XmlMembers::SetPos());
} // namespace

// GCC and Clang spell "compile without optimisation" differently.
#if defined(__clang__)
#define TARVEX_UNOPTIMISED optnone
#else
#define TARVEX_UNOPTIMISED optimize("O0")
#endif

__attribute__((used, noinline, TARVEX_UNOPTIMISED, visibility("hidden"))) void TarvexUseGuiInlineMembers()
{
    QVLRegistry registry;
    QVLRegistry registryCopy(registry);

    ToolbarMembers toolbar;
    LRESULT result = 0;
    toolbar.Use(&result);

    QVLCheckMessageBox checkBox;

    QVLSplashScreen splash;
    QVLSplashScreen splashCopy(splash);

    QVLBalloon balloon;
    QVLBalloon balloonCopy(balloon);

    QVLXML xml;
    QVLXML fromText(L"");
    QVLXML xmlCopy(xml);
}
