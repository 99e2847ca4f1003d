/*
 * Holds an Xlib connection of its own, acting as a separate client of the test display. Pointer
 * and key actions go through XTest and then through Sent, which either waits for the server with
 * XSync or only flushes, depending on roundTrips_. ShowFocusedWindow must run before the
 * key-reading methods, because they read events of window_, which stays 0 until then. Key events
 * collect in received_, so each read returns everything seen since the window appeared.
 */
#include "tests/support/x11/input_driver.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XInput.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/record.h>

#include <cstring>
#include <stdexcept>

InputDriver::InputDriver() : display_(XOpenDisplay(nullptr))
{
    if (display_ == nullptr) {
        throw std::runtime_error("the test display cannot be opened");
    }
}

InputDriver::~InputDriver()
{
    XCloseDisplay(display_);
}

void InputDriver::Sent()
{
    // A round trip makes sure the server has processed the action before the caller checks its
    // effect; a plain flush only sends it.
    if (roundTrips_) {
        XSync(display_, False);
    } else {
        XFlush(display_);
    }
}

void InputDriver::MovePointer(int x, int y)
{
    // Screen -1 tells XTest to use the screen the pointer is currently on.
    XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
    Sent();
}

void InputDriver::Button(unsigned button, bool press)
{
    XTestFakeButtonEvent(display_, button, press ? True : False, CurrentTime);
    Sent();
}

void InputDriver::Key(unsigned long keysym, bool press)
{
    XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, keysym), press ? True : False, CurrentTime);
    Sent();
}

void InputDriver::KeyOnKeyboard(unsigned long keysym, bool press)
{
    int count = 0;
    XDeviceInfo* devices = XListInputDevices(display_, &count);
    for (int i = 0; i < count; ++i) {
        // Takes the first extension keyboard that is not one of XTest's own virtual devices. If
        // none matches, no event is sent, but Sent still runs.
        if (devices[i].use == IsXExtensionKeyboard && std::strstr(devices[i].name, "XTEST") == nullptr) {
            XDevice* keyboard = XOpenDevice(display_, devices[i].id);
            if (keyboard != nullptr) {
                XTestFakeDeviceKeyEvent(display_, keyboard, XKeysymToKeycode(display_, keysym), press ? True : False,
                                        nullptr, 0, CurrentTime);
                XCloseDevice(display_, keyboard);
                break;
            }
        }
    }
    XFreeDeviceList(devices);
    Sent();
}

void InputDriver::ShowFocusedWindow()
{
    window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 700, 500, 200, 100, 0, 0, 0);
    XSelectInput(display_, window_, KeyPressMask | KeyReleaseMask | ExposureMask | StructureNotifyMask);
    XMapWindow(display_, window_);
    for (XEvent event;;) {
        // XWindowEvent blocks until a structure event for window_ arrives. The loop waits for
        // MapNotify because setting focus on a window that is not yet viewable fails.
        XWindowEvent(display_, window_, StructureNotifyMask, &event);
        if (event.type == MapNotify) {
            break;
        }
    }
    // RevertToParent hands focus to the parent, the root here, if this window later becomes
    // unviewable.
    XSetInputFocus(display_, window_, RevertToParent, CurrentTime);
    XSync(display_, False);
}

std::vector<std::pair<unsigned long, unsigned>> InputDriver::ReceivedKeyPresses()
{
    std::vector<std::pair<unsigned long, unsigned>> presses;
    for (const ReceivedKey& key : ReceivedKeys()) {
        if (key.press) {
            presses.emplace_back(key.keysym, key.state);
        }
    }
    return presses;
}

std::vector<InputDriver::ReceivedKey> InputDriver::ReceivedKeys()
{
    XEvent event;
    // XCheckWindowEvent does not block. It takes only key events of window_ and leaves other
    // events queued.
    while (XCheckWindowEvent(display_, window_, KeyPressMask | KeyReleaseMask, &event)) {
        // Index 0 gives the unshifted keysym, so Shift+a is recorded as XK_a with ShiftMask set in
        // state.
        received_.push_back(ReceivedKey{XLookupKeysym(&event.xkey, 0), event.xkey.state, event.type == KeyPress});
    }
    // Returns a copy of every event gathered so far, so repeated calls return growing lists.
    return received_;
}

void InputDriver::DisableRecordContext(unsigned long context)
{
    XRecordDisableContext(display_, context);
    // XSync makes the disable take effect on the server before the call returns.
    XSync(display_, False);
}

void InputDriver::KillClientOf(unsigned long resource)
{
    XKillClient(display_, resource);
    XSync(display_, False);
}

unsigned long InputDriver::FocusedWindow()
{
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display_, &focus, &revert);
    return focus;
}

bool InputDriver::HasStateAbove(unsigned long clientWindow)
{
    const Atom state = XInternAtom(display_, "_NET_WM_STATE", False);
    const Atom above = XInternAtom(display_, "_NET_WM_STATE_ABOVE", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    bool found = false;
    // Reads up to 64 longs of _NET_WM_STATE as atoms without deleting it. If the property is
    // absent, the result stays false.
    if (XGetWindowProperty(display_, clientWindow, state, 0, 64, False, XA_ATOM, &type, &format, &count,
                           &after, &data) == Success && data != nullptr) {
        const auto* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long index = 0; index < count; ++index) {
            found = found || atoms[index] == above;
        }
        XFree(data);
    }
    return found;
}

bool InputDriver::ClipboardHasOwner()
{
    return XGetSelectionOwner(display_, XInternAtom(display_, "CLIPBOARD", False)) != None;
}

void InputDriver::TakeClipboardAndStaySilent()
{
    // This window is never used to answer: the driver reads no selection requests for it, so every
    // requestor waits unanswered while this connection lives.
    const Window window = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(display_, XInternAtom(display_, "CLIPBOARD", False), window, CurrentTime);
    XSync(display_, False);
}
