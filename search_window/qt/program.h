// The running program: the desktop backend, the clipboard and the one search
// window, put together in the order they depend on each other.
#pragma once

#include <memory>

#include "platform/qt/qt_backend.h"
#include "search_window/qt/form1_window.h"

class Program {
public:
    // Needs a running QApplication. Null when the desktop cannot be reached.
    static std::unique_ptr<Program> Start();

    Form1Window& Window() { return *window_; }
    // The desktop services the window uses, for tests that look past the window.
    QtBackend& Backend() { return backend_; }

private:
    Program() = default;

    // Declared in this order so the window goes before what it uses.
    QtBackend backend_;
    std::unique_ptr<Form1Window> window_;
};
