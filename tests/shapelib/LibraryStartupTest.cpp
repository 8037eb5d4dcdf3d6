// Loading the library starts its application object and registers it as an extension module.
#include <gtest/gtest.h>

#include "QVLBrelix.h"
#include "framework/CWinApp.h"

namespace
{
TEST(LibraryStartup, RegistersTheExtensionModuleAndStartsTheApplication)
{
    // Using the library makes sure it is loaded.
    QVLBrelix::SetError(CString(L""));
    EXPECT_TRUE(AfxIsExtensionModuleRegistered("Brelix80U"));

    int started = 0;
    for (int i = 0; i < AfxGetAppCount(); ++i)
    {
        CWinApp* app = AfxGetAppAt(i);
        const AFX_MSGMAP* map = app->GetMessageMap();
        // The library's own application: an empty message map over the framework's.
        if (map != CWinApp::GetThisMessageMap() && map->pfnGetBaseMap() == CWinApp::GetThisMessageMap())
        {
            EXPECT_TRUE(app->m_initialised);
            EXPECT_EQ(app->m_pszAppName, nullptr);
            ++started;
        }
    }
    EXPECT_EQ(started, 1);
}
} // namespace
