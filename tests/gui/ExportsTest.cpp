/*
 * Checks each shared module's dynamic symbol table for the inline members and three virtual tables
 * of the GUI utility classes. For every module it runs nm with no shell and reads its demangled
 * output through a pipe. It then looks up each expected signature as a whole line of that output,
 * and requires that the helper symbol not appear.
 */
#include <gtest/gtest.h>

#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{
// Runs a program with an argument vector (no shell) and returns its standard output.
std::string Capture(std::vector<std::string> args)
{
    int out[2];
    if (::pipe(out) != 0)
        return {};
    // The child's standard output becomes the pipe's write end, and the child closes its own copy
    // of the read end.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<char*> argv;
    // args is taken by value and is not const, so data() gives char* pointers that stay valid for
    // the whole call.
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::string text;
    char buffer[65536];
    ssize_t n;
    // Reading stops at end of file once the child's write end closes. If the spawn failed, end of
    // file comes at once and the result is empty.
    while ((n = ::read(out[0], buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<size_t>(n));
    ::close(out[0]);
    // The child is reaped only when it was started; pid is meaningless otherwise.
    if (spawned == 0)
        ::waitpid(pid, nullptr, 0);
    return text;
}
} // namespace

// Every inline member of the GUI utility classes, and the three virtual tables, as `nm -C` shows them,
// in a probe module and in both deliverables.
class GuiInlineExports : public ::testing::TestWithParam<const char*>
{
};

TEST_P(GuiInlineExports, AreExportedByEveryModuleLinkingThem)
{
    const std::string library = std::string(TARVEX_BIN_DIR) + "/" + GetParam();
    // -D lists dynamic symbols, --defined-only drops symbols the module only imports, and -C
    // demangles them into the forms listed below.
    const std::string symbols = Capture({"nm", "-D", "--defined-only", "-C", library});
    ASSERT_FALSE(symbols.empty()) << "nm could not read " << library;
    const std::vector<std::string> expected = {
        "QVLRegistry::PathIsValid() const",
        "QVLRegistry::GetCurrentPath() const",
        "QVLRegistry::GetRootKey() const",
        "QVLRegistry::QVLRegistry(QVLRegistry const&)",
        "QVLRegistry::operator=(QVLRegistry const&)",
        "QVLToolbar::GetTextOptions() const",
        "QVLToolbar::GetIconOptions() const",
        "QVLToolbar::LoadBitmapW(unsigned int)",
        "QVLToolbar::OnChildNotify(unsigned int, unsigned long, long, long*)",
        "QVLCheckMessageBox::QVLCheckMessageBox()",
        "QVLFileDropListCtrl::GetDropMode() const",
        "QVLButton::GetVersionI()",
        "QVLButton::GetVersionC()",
        "QVLMDIClient::GetBkColor() const",
        "QVLMDIClient::GetDisplayMode() const",
        "QVLMDIClient::GetFileName() const",
        "QVLMDIClient::GetOrigin() const",
        "QVLMDIClient::GetImageSize() const",
        "QVLMDIClient::SetOrigin(int, int, int)",
        "QVLMDIClient::SetOrigin(CPoint const&, int)",
        "QVLMDIClient::SetAutoSaveRestore(int)",
        "QVLMDIClient::GetAutoSaveRestore() const",
        "QVLSplashScreen::QVLSplashScreen(QVLSplashScreen const&)",
        "QVLSplashScreen::operator=(QVLSplashScreen const&)",
        "QVLSplashScreen::~QVLSplashScreen()",
        "vtable for QVLSplashScreen",
        "QVLBalloon::QVLBalloon(QVLBalloon const&)",
        "QVLBalloon::operator=(QVLBalloon const&)",
        "QVLBalloon::~QVLBalloon()",
        "vtable for QVLBalloon",
        "QVLGUIUtils::operator=(QVLGUIUtils const&)",
        "QVLXML::QVLXML()",
        "QVLXML::QVLXML(wchar_t const*)",
        "QVLXML::QVLXML(QVLXML const&)",
        "QVLXML::~QVLXML()",
        "vtable for QVLXML",
        "QVLXML::GetDoc() const",
        "QVLXML::GetError() const",
        "QVLXML::AddElem(wchar_t const*, wchar_t const*)",
        "QVLXML::AddChildElem(wchar_t const*, wchar_t const*)",
        "QVLXML::SetAttrib(wchar_t const*, wchar_t const*)",
        "QVLXML::AddAttrib(wchar_t const*, wchar_t const*)",
        "QVLXML::SetChildAttrib(wchar_t const*, wchar_t const*)",
        "QVLXML::AddChildAttrib(wchar_t const*, wchar_t const*)",
        "QVLXML::GetData() const",
        "QVLXML::GetChildData() const",
        "QVLXML::GetAttrib(wchar_t const*) const",
        "QVLXML::GetChildAttrib(wchar_t const*) const",
        "QVLXML::GetChildTagName() const",
        "QVLXML::x_SetPos(int, int, int)",
        "QVLXML::ResetPos()",
        "QVLXML::ResetMainPos()",
        "QVLXML::ResetChildPos()",
    };
    for (const std::string& name : expected)
        EXPECT_NE(symbols.find(" " + name + "\n"), std::string::npos) << "not exported: " << name;
    EXPECT_EQ(symbols.find("TarvexUseGuiInlineMembers"), std::string::npos)
        << "the helper itself stays hidden";
}

// Test names must be identifiers, so each module's name is cut at its first dot:
// libgui_exports_probe.so becomes libgui_exports_probe.
INSTANTIATE_TEST_SUITE_P(Modules, GuiInlineExports,
                         ::testing::Values("libgui_exports_probe.so", "libBrelix80U.so",
                                           "Tarvex_Bricscad_9.so"),
                         [](const auto& info)
                         {
                             std::string name = info.param;
                             return name.substr(0, name.find('.'));
                         });
