#pragma once
// One program at a time changes a drawing file: a program that opens a drawing to save it again
// holds it from the opening to the save, and another one waits for it. An advisory lock (flock) on
// the drawing file itself: the system lets go of it when the holder ends however it ends, it leaves
// no file behind, and only programs that ask for it are held back (other CAD programs are not).
//
//   dxf::DrawingLock lock = dxf::DrawingLock::Take(L"plan.dxf", std::chrono::seconds(10));
//   if (lock.busy()) refuse();   // another program held it all that time
//   ... open, change and save plan.dxf; the lock goes with `lock`.
#include <chrono>

#include "drawing/OdString.h"
#include "dxf/DxfExport.h"

namespace dxf
{
class DXF_API DrawingLock
{
public:
    // Holds nothing.
    DrawingLock() = default;
    // The lock on the drawing file `path` (links followed), waiting up to `wait` for another
    // holder to let go; a drawing that the holder replaced meanwhile is locked as it is now.
    // Holds nothing, without waiting, where there is nothing to lock: no file there yet (a new
    // drawing), a pipe or a device, a file that cannot be opened, a file system without locks.
    static DrawingLock Take(const OdString& path, std::chrono::milliseconds wait);

    DrawingLock(DrawingLock&& other) noexcept;
    DrawingLock& operator=(DrawingLock&& other) noexcept;
    DrawingLock(const DrawingLock&) = delete;
    DrawingLock& operator=(const DrawingLock&) = delete;
    ~DrawingLock();

    bool held() const { return m_fd >= 0; }
    // Another program held the drawing for the whole wait: nothing is held.
    bool busy() const { return m_busy; }

private:
    int m_fd = -1;
    bool m_busy = false;
};
} // namespace dxf
