#include "platform/x11/x11_connection.h"

#include <X11/Xlib.h>

#include <utility>

#include "platform/x11/x11_error_trap.h"

X11Connection X11Connection::Open()
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return {};
    }
    // Errors on it, and its loss, must not end the program.
    AdoptConnection(display);
    return X11Connection(display);
}

X11Connection::X11Connection(Display* display) : display_(display) {}

X11Connection::~X11Connection()
{
    reset();
}

X11Connection::X11Connection(X11Connection&& other) noexcept : display_(std::exchange(other.display_, nullptr)) {}

X11Connection& X11Connection::operator=(X11Connection&& other) noexcept
{
    if (this != &other) {
        reset();
        display_ = std::exchange(other.display_, nullptr);
    }
    return *this;
}

void X11Connection::reset()
{
    Display* display = std::exchange(display_, nullptr);
    if (display == nullptr) {
        return;
    }
    // Closing still talks to the server (it syncs first) and may find the
    // connection lost. Still adopted, the loss only marks it broken; already
    // forgotten, it would reach Xlib's default handler, which ends the
    // process. Forgetting it afterwards also drops that mark before a later
    // XOpenDisplay can hand out the same address.
    XCloseDisplay(display);
    ForgetConnection(display);
}
