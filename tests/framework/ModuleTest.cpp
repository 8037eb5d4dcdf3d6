/*
 * Checks how the framework maps handles and addresses to loaded shared libraries.
 * GetModuleFileNameW is tried on the executable, on the linked probe library and on a copy loaded
 * at run time, along with its truncation rules. The per-library module state is tested too: the
 * probe switches to its own state, and the switch is undone when the probe's call returns. The
 * last test shows that dialog templates are looked up as resources of modules. A scoped
 * registration on the executable's state wins over the probe's template with the same id until the
 * registration's scope ends.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>

#include "TestSupport.h"
#include "framework/CDialog.h"
#include "framework/DialogSession.h"
#include "framework/Module.h"
#include "framework/ModuleState.h"
#include "framework/ScriptedUserInterface.h"
#include "framework/TextEncoding.h"

// From the probe library this program links.
extern "C" HINSTANCE ProbeOwnHandle();
// Reports the instance handle seen while the probe has switched to its own module state; the test
// below expects that switch to end when this call returns.
extern "C" HINSTANCE ProbeHandleInsideManagedState();
extern "C" int ProbeOwnFileName(wchar_t* buffer, int size);

namespace
{
// Compared only in canonical form, so links in the build folder's path do not change the result.
const std::filesystem::path kProbe = std::filesystem::path(TARVEX_BIN_DIR) / "libframework_probe.so";

std::wstring Wide(const std::filesystem::path& p)
{
    return framework::FromUtf8(p.string());
}

// Keeps only the n characters the call reports, so an address with no module behind it gives an
// empty string rather than leftover buffer contents.
std::wstring FileName(HMODULE module)
{
    wchar_t buffer[MAX_PATH * 4];
    DWORD n = GetModuleFileNameW(module, buffer, MAX_PATH * 4);
    return std::wstring(buffer, n);
}
} // namespace

TEST(ModuleFileName, NamesTheLibraryItIsAskedFromInside)
{
    wchar_t buffer[4096];
    // The probe asks for its own file name from code inside itself, so the answer must name the
    // probe library and not the executable that called it.
    int n = ProbeOwnFileName(buffer, 4096);
    ASSERT_GT(n, 0);
    EXPECT_EQ(std::filesystem::path(framework::ToUtf8(std::wstring(buffer, static_cast<size_t>(n)))),
              std::filesystem::canonical(kProbe));
    // A null handle stands for the executable; /proc/self/exe is made canonical so both sides name
    // the real file.
    EXPECT_EQ(FileName(nullptr), Wide(std::filesystem::canonical("/proc/self/exe")))
        << "null: the executable";
    EXPECT_EQ(FileName(ProbeOwnHandle()), std::wstring(buffer, static_cast<size_t>(n)));
    // Looking a library up by its bare file name must find the same mapping as the handle the
    // probe reports for itself.
    EXPECT_EQ(FileName(GetModuleHandleW(L"libframework_probe.so")), FileName(ProbeOwnHandle()));
    EXPECT_EQ(FileName(reinterpret_cast<HMODULE>(0x2a)), L"") << "no module mapped there";
}

TEST(ModuleFileName, CutsShortToTheBufferAndWritesNothingBeyondIt)
{
    std::wstring full = FileName(nullptr);
    ASSERT_GT(full.size(), 5u);
    wchar_t small[6] = {L'#', L'#', L'#', L'#', L'#', L'#'};
    // A buffer that is too small gets size minus one characters and a terminator, and the return
    // equals the size: here 4 characters come back, the call returns 5, and slot 5 keeps its
    // marker.
    EXPECT_EQ(GetModuleFileNameW(nullptr, small, 5), 5u);
    EXPECT_EQ(std::wstring(small), full.substr(0, 4));
    EXPECT_EQ(small[5], L'#') << "nothing written beyond the size given";
    // A zero size or a null buffer writes nothing and returns 0.
    EXPECT_EQ(GetModuleFileNameW(nullptr, small, 0), 0u);
    EXPECT_EQ(GetModuleFileNameW(nullptr, nullptr, 10), 0u);
}

TEST(ModuleFileName, FollowsALibraryLoadedFromAPathWithSpacesAndAccents)
{
    testsupport::TempFolder folder("Plug Ins \u00e9\u00e8");
    std::filesystem::path copy = folder.path() / "probe copy.so";
    // The copy sits in a folder whose name has spaces and accents, so the name can only be right
    // if it comes from where the library was actually loaded.
    std::filesystem::copy_file(std::filesystem::path(TARVEX_BIN_DIR) / "libframework_probe_module.so", copy);
    void* library = ::dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << ::dlerror();
    auto fileName = reinterpret_cast<int (*)(wchar_t*, int)>(::dlsym(library, "ProbeOwnFileName"));
    ASSERT_NE(fileName, nullptr);
    wchar_t buffer[4096];
    int n = fileName(buffer, 4096);
    EXPECT_EQ(std::wstring(buffer, static_cast<size_t>(n)), Wide(copy));
    ::dlclose(library);
}

TEST(ModuleState, EachLibraryHasItsOwnAndTheSwitchIsScoped)
{
    HINSTANCE executable = GetModuleHandleW(nullptr);
    ASSERT_NE(executable, nullptr);
    EXPECT_EQ(AfxGetStaticModuleState()->m_hCurrentInstanceHandle, executable);
    EXPECT_EQ(AfxGetInstanceHandle(), executable) << "nothing switched: the executable's state";
    EXPECT_NE(ProbeOwnHandle(), executable);
    // Any address inside the probe's code resolves to the probe's handle, here the address of one
    // of its exported functions.
    EXPECT_EQ(framework::ModuleHandleFromAddress(reinterpret_cast<const void*>(&ProbeOwnFileName)),
              ProbeOwnHandle());
    // Inside the probe's managed state, AfxGetInstanceHandle gives the probe's handle, not the
    // executable's.
    EXPECT_EQ(ProbeHandleInsideManagedState(), ProbeOwnHandle());
    EXPECT_EQ(AfxGetInstanceHandle(), executable) << "restored when the probe's call returned";
}

TEST(ModuleState, DialogsAreResourcesOfTheirModule)
{
    framework::ScriptedUserInterface ui;
    framework::ScopedUserInterface active(ui);
    std::wstring caption;
    ui.AnswerDialog([&](framework::DialogSession& d) { caption = d.Caption(); });
    // The executable registers no template with id 31000 at this point, so DoModal has to find the
    // probe's template by searching the other loaded modules.
    CDialog probeDialog(31000);
    EXPECT_EQ(probeDialog.DoModal(), IDCANCEL) << "found among the other modules' resources";
    EXPECT_EQ(caption, L"Probe dialog");

    framework::DialogTemplate own;
    own.id = 31000;
    own.caption = L"Executable's own";
    {
        // Registers a template on the executable's own state for the lifetime of this object;
        // because the executable's state is current, its template is found before the probe's.
        framework::DialogResourceRegistration registration(AfxGetStaticModuleState(), own);
        ui.AnswerDialog([&](framework::DialogSession& d) { caption = d.Caption(); });
        CDialog dialog(31000);
        dialog.DoModal();
        EXPECT_EQ(caption, L"Executable's own") << "the current module comes first";
    }
    framework::DialogTemplate found;
    framework::DialogInitData init;
    // Searched again after the registration's destructor has run, so only the probe's template
    // with this id is left to find.
    EXPECT_TRUE(framework::FindDialogResource(31000, found, init));
    EXPECT_EQ(found.caption, L"Probe dialog") << "the registration ended with its scope";
}
