#include "platform/x11/x11_error_trap.h"

#include <algorithm>
#include <vector>

#include <X11/Xlib.h>

// Xlib's default error handler, which ends the process. Declared here rather
// than taken from Xlibint.h, whose min and max macros break the C++ library.
extern "C" int _XDefaultError(Display* display, XErrorEvent* error);

namespace {

std::vector<Display*> adoptedConnections;
std::vector<Display*> brokenConnections;
X11ErrorTrap* innermostTrap = nullptr;
XErrorHandler previousErrorHandler = nullptr;
XIOErrorHandler previousIOErrorHandler = nullptr;
bool handlersInstalled = false;

int HandleXError(Display* display, XErrorEvent* error);

bool Contains(const std::vector<Display*>& list, Display* display)
{
    return std::find(list.begin(), list.end(), display) != list.end();
}

int HandleIOError(Display* display)
{
    if (Contains(adoptedConnections, display)) {
        // The per-connection exit handler below decides; nothing to print.
        return 0;
    }
    return previousIOErrorHandler != nullptr ? previousIOErrorHandler(display) : 0;
}

void MarkBrokenInsteadOfExiting(Display* display, void*)
{
    // Returning lets Xlib mark the connection dead; every later call on it
    // returns at once instead of ending the process.
    if (!Contains(brokenConnections, display)) {
        brokenConnections.push_back(display);
    }
}

void InstallHandlersOnce()
{
    if (handlersInstalled) {
        return;
    }
    handlersInstalled = true;
    previousErrorHandler = XSetErrorHandler(&HandleXError);
    previousIOErrorHandler = XSetIOErrorHandler(&HandleIOError);
}

} // namespace

struct ErrorTrapAccess {
    // True when the error belongs to a request made under `trap`.
    static bool Catch(X11ErrorTrap& trap, Display* display, const XErrorEvent& error)
    {
        if (trap.display_ != display || error.serial < trap.firstSerial_) {
            return false;
        }
        if (trap.firstErrorCode_ == 0) {
            trap.firstErrorCode_ = error.error_code;
        }
        return true;
    }
    static X11ErrorTrap* Outer(const X11ErrorTrap& trap) { return trap.outer_; }
};

namespace {

int HandleXError(Display* display, XErrorEvent* error)
{
    for (X11ErrorTrap* trap = innermostTrap; trap != nullptr; trap = ErrorTrapAccess::Outer(*trap)) {
        if (ErrorTrapAccess::Catch(*trap, display, *error)) {
            return 0;
        }
    }
    if (Contains(adoptedConnections, display)) {
        return 0;
    }
    if (previousErrorHandler != nullptr && previousErrorHandler != &_XDefaultError) {
        return previousErrorHandler(display, error);
    }
    return 0;
}

} // namespace

void AdoptConnection(Display* display)
{
    InstallHandlersOnce();
    if (!Contains(adoptedConnections, display)) {
        adoptedConnections.push_back(display);
    }
    XSetIOErrorExitHandler(display, &MarkBrokenInsteadOfExiting, nullptr);
}

void ForgetConnection(Display* display)
{
    std::erase(adoptedConnections, display);
    std::erase(brokenConnections, display);
}

bool ConnectionBroken(Display* display)
{
    return Contains(brokenConnections, display);
}

X11ErrorTrap::X11ErrorTrap(Display* display)
    : display_(display), firstSerial_(NextRequest(display)), outer_(innermostTrap)
{
    InstallHandlersOnce();
    innermostTrap = this;
}

X11ErrorTrap::~X11ErrorTrap()
{
    innermostTrap = outer_;
}

bool X11ErrorTrap::SyncAndCheckFailed()
{
    if (!ConnectionBroken(display_)) {
        XSync(display_, False);
    }
    return firstErrorCode_ != 0 || ConnectionBroken(display_);
}
