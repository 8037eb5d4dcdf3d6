#pragma once
// The framework's thread object, which knows the main window of its thread.
#include "framework/CCmdTarget.h"

class CWnd;

class FRAMEWORK_API CWinThread : public CCmdTarget
{
public:
    CWinThread() = default;
    ~CWinThread() override;
    CWinThread(const CWinThread&) = delete;
    CWinThread& operator=(const CWinThread&) = delete;

    virtual CWnd* GetMainWnd();

    // The window that owns this thread's dialogs and message boxes; null in a program without one.
    CWnd* m_pMainWnd = nullptr;
};

// The thread object of the calling thread, null when none was made current (a batch host).
FRAMEWORK_API CWinThread* AfxGetThread();
// Its main window, null when there is no thread object or no main window.
FRAMEWORK_API CWnd* AfxGetMainWnd();

namespace framework
{
// Makes `thread` the calling thread's thread object (null: none) and returns the previous one.
// A host calls this for its command thread when it has a main window.
FRAMEWORK_API CWinThread* SetCurrentThread(CWinThread* thread);
} // namespace framework
