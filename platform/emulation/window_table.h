// The program's own windows as the window services see them: a handle for
// each attached window and the window procedure that currently receives its
// messages. The front end's window object stays the front end's business;
// it detaches its handle when the window is gone.
#pragma once

#include <cstdint>
#include <map>

#include "platform/win_types.h"

class WindowTable {
public:
    // A new handle, starting with DefaultProcedure.
    HWND Attach();
    // After this the handle names no window: its messages go nowhere.
    void Detach(HWND window);
    bool Contains(HWND window) const { return windows_.count(window) != 0; }

    // Null when the window is unknown.
    WNDPROC Procedure(HWND window) const;
    // Returns the procedure it replaces; null when the window is unknown.
    WNDPROC ReplaceProcedure(HWND window, WNDPROC procedure);

    // The window longs as GetWindowLong and SetWindowLong see them: only
    // GWL_WNDPROC is kept; any other index reads and writes 0.
    LONG_PTR WindowLong(HWND window, int index) const;
    LONG_PTR SetWindowLong(HWND window, int index, LONG_PTR newValue);
    // CallWindowProc: a null previous procedure answers 0.
    static LRESULT CallPrevious(WNDPROC previous, HWND window, UINT msg, WPARAM wParam, LPARAM lParam);

    // Hands a message to its window's current procedure; 0 when the window
    // is unknown.
    LRESULT Deliver(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) const;

    // Does nothing and returns 0.
    static LRESULT DefaultProcedure(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);

private:
    std::map<HWND, WNDPROC> windows_;
    std::uintptr_t lastHandle_ = 0;
};
