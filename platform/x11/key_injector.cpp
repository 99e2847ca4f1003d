#include "platform/x11/key_injector.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include "platform/x11/x11_error_trap.h"

KeyInjector::KeyInjector(Display* display, const KeyboardMap& keyboard)
    : display_(display), keyboard_(keyboard)
{
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    available_ = XTestQueryExtension(display_, &eventBase, &errorBase, &major, &minor) != False;
}

void KeyInjector::Send(BYTE virtualKey, bool release)
{
    const unsigned keycode = keyboard_.Keycode(virtualKey);
    if (!available_ || keycode == 0 || ConnectionBroken(display_)) {
        return;
    }
    XTestFakeKeyEvent(display_, keycode, release ? False : True, CurrentTime);
    // Sent now, without waiting for an answer: the caller may be holding up
    // the delivery of input records.
    XFlush(display_);
}
