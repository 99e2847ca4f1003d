/*
 * Keeps a map from each attached window handle to its current window procedure, and answers the
 * window-long and message calls from that map. Attach hands out the handles 0x10, 0x20, 0x30 and
 * so on, and each new handle starts with DefaultProcedure. SetWindowLong and WindowLong send
 * GWL_WNDPROC through ReplaceProcedure and Procedure, and Deliver calls whatever Procedure finds.
 * An unknown or detached handle reads as a null procedure, so each of these calls then answers 0
 * or null.
 */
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
    // Erasing a handle that is not in the map does nothing, so a second Detach is harmless.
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

LONG_PTR WindowTable::WindowLong(HWND window, int index) const
{
    return index == GWL_WNDPROC ? reinterpret_cast<LONG_PTR>(Procedure(window)) : 0;
}

LONG_PTR WindowTable::SetWindowLong(HWND window, int index, LONG_PTR newValue)
{
    if (index != GWL_WNDPROC) {
        return 0;
    }
    return reinterpret_cast<LONG_PTR>(ReplaceProcedure(window, reinterpret_cast<WNDPROC>(newValue)));
}

LRESULT WindowTable::CallPrevious(WNDPROC previous, HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return previous == nullptr ? 0 : previous(window, msg, wParam, lParam);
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
