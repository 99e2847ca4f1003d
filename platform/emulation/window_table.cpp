#include "platform/emulation/window_table.h"

HWND WindowTable::Attach()
{
    // Multiples of 16 keep handles clear of the special values -1 and -2
    // that SetWindowPos takes in place of a window.
    lastHandle_ += 0x10;
    const HWND handle = HandleFromNumber<HWND>(lastHandle_);
    windows_[handle] = &WindowTable::DefaultProcedure;
    return handle;
}

void WindowTable::Detach(HWND window)
{
    windows_.erase(window);
}

WNDPROC WindowTable::Procedure(HWND window) const
{
    const auto found = windows_.find(window);
    return found == windows_.end() ? nullptr : found->second;
}

WNDPROC WindowTable::ReplaceProcedure(HWND window, WNDPROC procedure)
{
    const auto found = windows_.find(window);
    if (found == windows_.end()) {
        return nullptr;
    }
    const WNDPROC previous = found->second;
    found->second = procedure;
    return previous;
}

LRESULT WindowTable::Deliver(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) const
{
    const WNDPROC procedure = Procedure(window);
    return procedure == nullptr ? 0 : procedure(window, msg, wParam, lParam);
}

LRESULT WindowTable::DefaultProcedure(HWND, UINT, WPARAM, LPARAM)
{
    return 0;
}
