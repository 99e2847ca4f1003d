// The running program: the desktop backend, the clipboard and the one search
// window, put together in the order they depend on each other.
#pragma once

#include <memory>

#include "platform/clipboard.h"
#include "platform/desktop.h"
#include "search_window/form1.h"

class Program {
public:
    // Needs a running QApplication. Null when the desktop cannot be reached.
    static std::unique_ptr<Program> Start();

    Form1& Window() { return *window_; }

private:
    Program() = default;

    // Declared in this order so the window goes before what it uses.
    std::unique_ptr<Desktop> desktop_;
    std::unique_ptr<Clipboard> clipboard_;
    std::unique_ptr<Form1> window_;
};
