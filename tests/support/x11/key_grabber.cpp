#include "tests/support/x11/key_grabber.h"

#include <X11/Xlib.h>

#include <stdexcept>

namespace {

// The grabber whose requests are being checked, and what they met.
Display* grabbing = nullptr;
bool grabRefused = false;

int NoteRefusedGrab(Display* display, XErrorEvent* error)
{
    grabRefused = grabRefused || (display == grabbing && error->error_code == BadAccess);
    return 0;
}

} // namespace

KeyGrabber::KeyGrabber(unsigned long keysym, LockVariants locks) : display_(XOpenDisplay(nullptr))
{
    if (display_ == nullptr) {
        throw std::runtime_error("the test display cannot be opened");
    }
    const KeyCode keycode = XKeysymToKeycode(display_, keysym);
    // A grab held elsewhere fails with BadAccess, which Xlib's own handler
    // would end the process for; only our handler sees it, and only while
    // the grabs are answered.
    grabbing = display_;
    grabRefused = false;
    const XErrorHandler previous = XSetErrorHandler(&NoteRefusedGrab);
    // NumLock is Mod2 on the test server's keymap.
    for (const unsigned modifiers : {0U, unsigned{LockMask}, unsigned{Mod2Mask}, unsigned{LockMask | Mod2Mask}}) {
        if (modifiers == 0 || locks == LockVariants::Grabbed) {
            XGrabKey(display_, keycode, modifiers, DefaultRootWindow(display_), False, GrabModeAsync, GrabModeAsync);
        }
    }
    XSync(display_, False);
    XSetErrorHandler(previous);
    grabbing = nullptr;
    holds_ = !grabRefused;
}

KeyGrabber::~KeyGrabber()
{
    XCloseDisplay(display_);
}

bool KeyGrabber::ReceivedPress()
{
    while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        receivedPress_ = receivedPress_ || event.type == KeyPress;
    }
    return receivedPress_;
}
