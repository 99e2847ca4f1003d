#include "search_window/ctrl_c_alone.h"

#include <vector>

#include "platform/virtual_keys.h"

namespace {

constexpr BYTE kCopyKey = 'C';
constexpr SHORT kDownBit = static_cast<SHORT>(0x8000);

// Released for the copy. AltGr is VK_RMENU (with a left Ctrl that the layout
// adds on Windows).
constexpr BYTE kReleasedModifiers[] = {VK_LSHIFT, VK_RSHIFT, VK_LMENU, VK_RMENU, VK_LWIN, VK_RWIN};
// The copy's own Ctrl is the left one; its release ends the user's left Ctrl
// too, so that one is pressed again like the others. A right Ctrl is left
// alone: it changes nothing about Ctrl+C.
constexpr BYTE kUserControl = VK_LCONTROL;

bool OpensAMenuOnRelease(BYTE key)
{
    return key == VK_LMENU || key == VK_RMENU || key == VK_LWIN || key == VK_RWIN;
}

bool IsExtendedKey(BYTE key)
{
    return key == VK_RMENU || key == VK_RCONTROL || key == VK_LWIN || key == VK_RWIN;
}

INPUT Keystroke(Desktop& desktop, BYTE key, bool release)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = static_cast<WORD>(desktop.MapVirtualKeyA(key, MAPVK_VK_TO_VSC) & 0xFF);
    input.ki.dwFlags = (release ? KEYEVENTF_KEYUP : 0) | (IsExtendedKey(key) ? KEYEVENTF_EXTENDEDKEY : 0);
    return input;
}

// Down as of the record being handled, or pressed since on the keyboard.
bool IsHeld(Desktop& desktop, BYTE key)
{
    return (desktop.GetAsyncKeyState(key) & kDownBit) != 0 || desktop.IsKeyPhysicallyDown(key);
}

void Send(Desktop& desktop, std::vector<INPUT>& inputs)
{
    if (!inputs.empty()) {
        desktop.SendInput(static_cast<UINT>(inputs.size()), inputs.data(), static_cast<int>(sizeof(INPUT)));
    }
}

} // namespace

void SendCtrlCAlone(Desktop& desktop)
{
    std::vector<BYTE> released;
    for (const BYTE key : kReleasedModifiers) {
        if (IsHeld(desktop, key)) {
            released.push_back(key);
        }
    }
    const bool userHeldControl = IsHeld(desktop, kUserControl);
    bool masked = false;
    for (const BYTE key : released) {
        masked = masked || OpensAMenuOnRelease(key);
    }

    std::vector<INPUT> copy;
    // Alt or a Windows key released right after its own press opens the
    // window's menu or the Start menu; a Ctrl press in between means it was
    // used with another key. Shift goes before Ctrl, so that no Ctrl+Shift
    // (a keyboard-layout switch on some systems) is released.
    if (masked) {
        copy.push_back(Keystroke(desktop, VK_CONTROL, false));
    }
    for (const BYTE key : released) {
        copy.push_back(Keystroke(desktop, key, true));
    }
    // Pressed again after the releases: on layouts with AltGr, Windows
    // releases its left Ctrl together with AltGr.
    copy.push_back(Keystroke(desktop, VK_CONTROL, false));
    copy.push_back(Keystroke(desktop, kCopyKey, false));
    copy.push_back(Keystroke(desktop, kCopyKey, true));
    copy.push_back(Keystroke(desktop, VK_CONTROL, true));
    Send(desktop, copy);

    std::vector<INPUT> restore;
    bool menuKeyDown = false;
    for (const BYTE key : released) {
        if (desktop.IsKeyPhysicallyDown(key)) {
            restore.push_back(Keystroke(desktop, key, false));
            menuKeyDown = menuKeyDown || OpensAMenuOnRelease(key);
        }
    }
    // The user's own release of an Alt or Windows key pressed here again must
    // not open a menu either: a key pressed after it masks it.
    if (userHeldControl && desktop.IsKeyPhysicallyDown(kUserControl)) {
        restore.push_back(Keystroke(desktop, kUserControl, false));
    } else if (menuKeyDown) {
        restore.push_back(Keystroke(desktop, VK_CONTROL, false));
        restore.push_back(Keystroke(desktop, VK_CONTROL, true));
    }
    Send(desktop, restore);
}
