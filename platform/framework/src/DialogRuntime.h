#pragma once
// What a CDialog holds while it is set up and while it runs. Internal to the framework library.
#include <memory>
#include <vector>

#include "framework/CWnd.h"
#include "framework/DialogTemplate.h"

namespace framework
{
struct DialogRuntime
{
    UINT templateId = 0;
    bool indirect = false; // the template was handed over, not looked up by id
    DialogTemplate dialog;
    DialogInitData init;

    bool running = false;
    bool ended = false;
    int result = 0;
    HWND owner = nullptr;
    std::vector<std::unique_ptr<CWnd>> controls; // the objects owning the control windows
};

// Control windows of a running dialog, in template order.
std::vector<HWND> DialogControls(HWND dialog);
} // namespace framework
