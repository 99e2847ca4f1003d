#include "platform/window_table.h"

HWND WindowTable::Attach(QWidget& topLevel)
{
    for (const auto& [handle, entry] : windows_) {
        if (entry.widget == &topLevel) {
            return handle;
        }
    }
    // Multiples of 16 keep handles clear of the special values -1 and -2
    // that SetWindowPos takes in place of a window.
    lastHandle_ += 0x10;
    windows_[lastHandle_] = Entry{&topLevel, &WindowTable::DefaultProcedure};
    return lastHandle_;
}

QWidget* WindowTable::Widget(HWND window) const
{
    const auto found = windows_.find(window);
    return found == windows_.end() ? nullptr : found->second.widget.data();
}

WNDPROC WindowTable::Procedure(HWND window) const
{
    const auto found = windows_.find(window);
    if (found == windows_.end() || found->second.widget.isNull()) {
        return nullptr;
    }
    return found->second.procedure;
}

WNDPROC WindowTable::ReplaceProcedure(HWND window, WNDPROC procedure)
{
    const auto found = windows_.find(window);
    if (found == windows_.end() || found->second.widget.isNull()) {
        return nullptr;
    }
    const WNDPROC previous = found->second.procedure;
    found->second.procedure = procedure;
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
