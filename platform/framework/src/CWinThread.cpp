/*
 * Tracks the current CWinThread separately on each OS thread. SetCurrentThread swaps the pointer
 * and returns the previous one for restoring, and AfxGetMainWnd reads the main window through it,
 * giving nullptr when no thread is set.
 */
#include "framework/CWinThread.h"

namespace
{
thread_local CWinThread* t_currentThread = nullptr;
}

CWinThread::~CWinThread()
{
    if (t_currentThread == this)
        t_currentThread = nullptr;
}

CWnd* CWinThread::GetMainWnd()
{
    return m_pMainWnd;
}

CWinThread* AfxGetThread()
{
    return t_currentThread;
}

CWnd* AfxGetMainWnd()
{
    CWinThread* thread = AfxGetThread();
    return thread ? thread->GetMainWnd() : nullptr;
}

namespace framework
{
CWinThread* SetCurrentThread(CWinThread* thread)
{
    CWinThread* previous = t_currentThread;
    t_currentThread = thread;
    return previous;
}
} // namespace framework
