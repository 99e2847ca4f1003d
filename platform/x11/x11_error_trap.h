// Xlib reports a failed request later, through one process-wide handler
// whose default ends the process, and a lost connection through another
// that ends it too. X11ErrorTrap lets a caller learn whether the requests it
// just made failed; AdoptConnection keeps every error and the loss of one of
// our own connections from ending the program.
#pragma once

#include "platform/x11/x11_forward.h"

// Errors on an adopted connection are dropped unless a trap is set on it;
// its loss marks it broken instead of ending the process. Errors on other
// connections still go to whatever handler was installed before, unless
// that is Xlib's default, which would end the process. X11Connection
// (x11_connection.h) adopts and forgets its connection; nothing else should.
void AdoptConnection(Display* display);
// Call after XCloseDisplay, which still talks to the server and may find the
// connection lost; the display pointer is only compared, never used.
void ForgetConnection(Display* display);
// True once the connection to the server was lost; nothing more may be
// asked of it but XCloseDisplay.
bool ConnectionBroken(Display* display);

class X11ErrorTrap {
public:
    // Starts catching errors of requests made on `display` from now on.
    explicit X11ErrorTrap(Display* display);
    ~X11ErrorTrap();

    X11ErrorTrap(const X11ErrorTrap&) = delete;
    X11ErrorTrap& operator=(const X11ErrorTrap&) = delete;

    // Waits until the server has answered every request sent so far; true
    // when any request made since the trap was set failed.
    bool SyncAndCheckFailed();
    // The first error caught, 0 (Success) when none.
    unsigned char FirstErrorCode() const { return firstErrorCode_; }

private:
    friend struct ErrorTrapAccess;

    Display* display_;
    unsigned long firstSerial_;
    unsigned char firstErrorCode_ = 0;
    X11ErrorTrap* outer_;
};
