// The program's own windows as the window services see them: a handle for
// each attached top-level widget and the window procedure that currently
// receives its messages.
#pragma once

#include <QPointer>
#include <QWidget>

#include <map>

#include "platform/win_types.h"

class WindowTable {
public:
    // The same widget always gets the same handle. Handles are not native
    // window ids: the toolkit may recreate a widget's native window (for
    // example when its flags change) while the handle must stay valid.
    HWND Attach(QWidget& topLevel);
    // Null when the handle is unknown or its widget is gone.
    QWidget* Widget(HWND window) const;
    bool Contains(HWND window) const { return Widget(window) != nullptr; }

    // A window starts with DefaultProcedure.
    WNDPROC Procedure(HWND window) const;
    // Returns the procedure it replaces; null when the window is unknown.
    WNDPROC ReplaceProcedure(HWND window, WNDPROC procedure);

    // Hands a message to its window's current procedure; 0 when the window
    // is unknown or has no procedure.
    LRESULT Deliver(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) const;

    // Does nothing and returns 0.
    static LRESULT DefaultProcedure(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);

private:
    struct Entry {
        QPointer<QWidget> widget;
        WNDPROC procedure;
    };

    std::map<HWND, Entry> windows_;
    HWND lastHandle_ = 0;
};
