#include "platform/x11/hotkey_grabber.h"

#include <QMetaObject>

#include <X11/Xlib.h>

#include <algorithm>
#include <utility>

#include "platform/x11/x11_error_trap.h"

namespace {

unsigned XModifiers(UINT modifiers)
{
    unsigned mask = 0;
    if ((modifiers & MOD_ALT) != 0) {
        mask |= Mod1Mask;
    }
    if ((modifiers & MOD_CONTROL) != 0) {
        mask |= ControlMask;
    }
    if ((modifiers & MOD_SHIFT) != 0) {
        mask |= ShiftMask;
    }
    if ((modifiers & MOD_WIN) != 0) {
        mask |= Mod4Mask;
    }
    return mask;
}

} // namespace

HotkeyGrabber::HotkeyGrabber(X11Connection connection, KeyboardMap& keyboard, HotkeyHandler onHotkey)
    : display_(std::move(connection)), root_(DefaultRootWindow(display_.get())), keyboard_(keyboard),
      onHotkey_(std::move(onHotkey))
{
    keyboard_.Load(display_);
    notifier_ = std::make_unique<QSocketNotifier>(ConnectionNumber(display_.get()), QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &HotkeyGrabber::OnReadable);
}

HotkeyGrabber::~HotkeyGrabber() = default;

bool HotkeyGrabber::Register(HWND window, int id, UINT modifiers, UINT virtualKey)
{
    const bool idTaken = std::any_of(hotkeys_.begin(), hotkeys_.end(), [&](const Hotkey& hotkey) {
        return hotkey.window == window && hotkey.id == id;
    });
    if (idTaken || virtualKey > 0xFF || ConnectionBroken(display_)) {
        return false;
    }
    Hotkey hotkey{window, id, modifiers & (MOD_ALT | MOD_CONTROL | MOD_SHIFT | MOD_WIN), virtualKey, 0};
    const bool grabbed = Grab(hotkey);
    // The round trip may have read events off the socket that the notifier
    // will not announce again.
    QMetaObject::invokeMethod(this, &HotkeyGrabber::OnReadable, Qt::QueuedConnection);
    if (!grabbed) {
        return false;
    }
    hotkeys_.push_back(hotkey);
    return true;
}

bool HotkeyGrabber::Unregister(HWND window, int id)
{
    const auto found = std::find_if(hotkeys_.begin(), hotkeys_.end(), [&](const Hotkey& hotkey) {
        return hotkey.window == window && hotkey.id == id;
    });
    if (found == hotkeys_.end()) {
        return false;
    }
    if (found->keycode != 0 && !ConnectionBroken(display_)) {
        Ungrab(*found);
        XSync(display_, False);
        QMetaObject::invokeMethod(this, &HotkeyGrabber::OnReadable, Qt::QueuedConnection);
    }
    hotkeys_.erase(found);
    return true;
}

std::vector<unsigned> HotkeyGrabber::ModifierVariants(UINT modifiers) const
{
    const unsigned base = XModifiers(modifiers);
    const unsigned numLock = keyboard_.NumLockMask();
    std::vector<unsigned> variants{base, base | LockMask};
    if (numLock != 0) {
        variants.push_back(base | numLock);
        variants.push_back(base | numLock | LockMask);
    }
    return variants;
}

bool HotkeyGrabber::Grab(Hotkey& hotkey)
{
    hotkey.keycode = keyboard_.Keycode(static_cast<BYTE>(hotkey.virtualKey));
    if (hotkey.keycode == 0) {
        return false;
    }
    // A key another client already grabbed fails with BadAccess, reported
    // only once the server has answered.
    X11ErrorTrap trap(display_);
    for (const unsigned modifiers : ModifierVariants(hotkey.modifiers)) {
        XGrabKey(display_, static_cast<int>(hotkey.keycode), modifiers, root_, False, GrabModeAsync,
                 GrabModeAsync);
    }
    if (trap.SyncAndCheckFailed()) {
        Ungrab(hotkey);
        XSync(display_, False);
        hotkey.keycode = 0;
        return false;
    }
    return true;
}

void HotkeyGrabber::Ungrab(const Hotkey& hotkey)
{
    // Only grabs of our own are released; a variant another client holds is
    // left to it.
    for (const unsigned modifiers : ModifierVariants(hotkey.modifiers)) {
        XUngrabKey(display_, static_cast<int>(hotkey.keycode), modifiers, root_);
    }
}

void HotkeyGrabber::Regrab()
{
    XUngrabKey(display_, AnyKey, AnyModifier, root_);
    for (Hotkey& hotkey : hotkeys_) {
        Grab(hotkey);
    }
}

void HotkeyGrabber::OnReadable()
{
    while (!ConnectionBroken(display_) && XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        HandleEvent(event);
    }
    if (ConnectionBroken(display_)) {
        notifier_->setEnabled(false);
    }
}

void HotkeyGrabber::HandleEvent(_XEvent& event)
{
    if (event.type == MappingNotify) {
        XRefreshKeyboardMapping(&event.xmapping);
        if (event.xmapping.request == MappingKeyboard || event.xmapping.request == MappingModifier) {
            keyboard_.Load(display_);
            Regrab();
        }
        return;
    }
    if (event.type != KeyPress) {
        return;
    }
    const unsigned locks = LockMask | keyboard_.NumLockMask();
    const unsigned held = event.xkey.state & ~locks & (ShiftMask | ControlMask | Mod1Mask | Mod4Mask);
    for (const Hotkey& hotkey : hotkeys_) {
        if (hotkey.keycode == event.xkey.keycode && XModifiers(hotkey.modifiers) == held) {
            onHotkey_(hotkey.window, hotkey.id, hotkey.modifiers, hotkey.virtualKey);
        }
    }
}
