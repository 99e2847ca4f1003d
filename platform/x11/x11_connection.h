// One connection of our own to the X display, owned for as long as the
// object lives: opened, adopted by the shared X error handling
// (x11_error_trap.h), and on its end closed, then forgotten there. Every
// connection the backend opens is one of these, so no caller repeats that
// order.
#pragma once

#include "platform/x11/x11_forward.h"

class X11Connection {
public:
    // The display named by DISPLAY; an empty connection when it cannot be
    // opened.
    static X11Connection Open();

    X11Connection() = default;
    ~X11Connection();

    X11Connection(X11Connection&& other) noexcept;
    X11Connection& operator=(X11Connection&& other) noexcept;
    X11Connection(const X11Connection&) = delete;
    X11Connection& operator=(const X11Connection&) = delete;

    // Xlib's macros (ConnectionNumber, DefaultRootWindow) cast their
    // argument and need get().
    Display* get() const { return display_; }
    operator Display*() const { return display_; }
    explicit operator bool() const { return display_ != nullptr; }

    // Closes the connection now; it is empty afterwards.
    void reset();

private:
    explicit X11Connection(Display* display);

    Display* display_ = nullptr;
};
