/*
 * Keeps every live window as a heap record in one process-wide table keyed by the handle's integer
 * value, guarded by the one recursive lock. Creating a record hands out a fresh handle and lists
 * it under its parent, if that parent exists. Destroying a record removes its children first, then
 * drops it from the table and its parent's list, and only then releases it. The lock being
 * recursive lets these functions, and the destructors they trigger, call one another while it is
 * held.
 */
#include "WindowRegistry.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "framework/CWnd.h"

namespace framework
{
namespace
{
std::unordered_map<std::uintptr_t, std::unique_ptr<WindowRecord>>& Windows()
{
    // Built on first use, so it exists before any window is made.
    static std::unordered_map<std::uintptr_t, std::unique_ptr<WindowRecord>> windows;
    return windows;
}

std::uintptr_t Key(HWND handle)
{
    return reinterpret_cast<std::uintptr_t>(handle);
}
} // namespace

std::recursive_mutex& WindowLock()
{
    static std::recursive_mutex lock;
    return lock;
}

HWND CreateWindowRecord(WindowRecord record)
{
    // Handles are never reused, so a stale handle never names a newer window.
    static std::uintptr_t next = 0x10000;
    std::lock_guard<std::recursive_mutex> guard(WindowLock());
    // The first handle is 0x10004, then 0x10008, and so on.
    next += 4;
    auto handle = reinterpret_cast<HWND>(next);
    record.handle = handle;
    // A record whose parent is not in the table is stored but listed under no parent.
    if (record.parent)
        if (WindowRecord* parent = FindWindowRecord(record.parent))
            parent->children.push_back(handle);
    Windows()[next] = std::make_unique<WindowRecord>(std::move(record));
    return handle;
}

WindowRecord* FindWindowRecord(HWND handle)
{
    std::lock_guard<std::recursive_mutex> guard(WindowLock());
    auto it = Windows().find(Key(handle));
    return it == Windows().end() ? nullptr : it->second.get();
}

void DestroyWindowRecord(HWND handle)
{
    std::lock_guard<std::recursive_mutex> guard(WindowLock());
    auto it = Windows().find(Key(handle));
    if (it == Windows().end())
        return;
    // Copied, because each child's destruction removes itself from this very list.
    std::vector<HWND> children = it->second->children;
    for (HWND child : children)
        DestroyWindowRecord(child);
    // The recursive calls can change the table, so the window is looked up again and may already
    // be gone.
    it = Windows().find(Key(handle));
    if (it == Windows().end())
        return;
    // The record is declared after the guard, so it is released while the lock is still held.
    std::unique_ptr<WindowRecord> record = std::move(it->second);
    Windows().erase(it);
    if (record->parent)
        if (WindowRecord* parent = FindWindowRecord(record->parent))
            parent->children.erase(std::remove(parent->children.begin(), parent->children.end(), handle),
                                   parent->children.end());
    // The owner keeps its object but no longer names the dead handle.
    if (record->owner)
        record->owner->m_hWnd = nullptr;
    if (record->temporary)
        record->temporary->m_hWnd = nullptr;
    // record (and its temporary object) go here, after the handle left the table.
}
} // namespace framework
