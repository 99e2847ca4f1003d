/*
 * Builds one INPUT record per call for a pointer move, a mouse button or a key, and hands it to
 * SendInput alone through Send. TypeKey is a press followed at once by a release of the same key.
 */
#include "tests/support/win32/synthesized_input.h"

namespace {

// Absolute pointer positions are given on a 0..65535 scale across the
// primary screen; this is the pixel's middle on that scale.
LONG Normalized(int pixel, int screenSize)
{
    // The 64-bit product keeps large coordinates from overflowing int, and adding 32768 aims at
    // the pixel's centre. For example, on a 1920-pixel-wide screen, pixel 0 gives 32768/1920 = 17
    // and pixel 1919 gives 125796352/1920 = 65518.
    return static_cast<LONG>((static_cast<long long>(pixel) * 65536 + 32768) / screenSize);
}

void Send(INPUT input)
{
    SendInput(1, &input, sizeof input);
}

} // namespace

void SendPointerTo(int x, int y)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = Normalized(x, GetSystemMetrics(SM_CXSCREEN));
    input.mi.dy = Normalized(y, GetSystemMetrics(SM_CYSCREEN));
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    Send(input);
}

void SendButton(int virtualKey, bool down)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    switch (virtualKey) {
    case VK_RBUTTON:
        input.mi.dwFlags = down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP;
        break;
    case VK_MBUTTON:
        input.mi.dwFlags = down ? MOUSEEVENTF_MIDDLEDOWN : MOUSEEVENTF_MIDDLEUP;
        break;
    default:
        // Any other value lands here, VK_LBUTTON included, so it sends a left-button event.
        input.mi.dwFlags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
        break;
    }
    Send(input);
}

void SendKey(BYTE virtualKey, bool down)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    // The scan code mapped from the virtual key travels alongside wVk, so a hook that reads the
    // scan code sees a plausible one.
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    Send(input);
}

void TypeKey(BYTE virtualKey)
{
    SendKey(virtualKey, true);
    SendKey(virtualKey, false);
}
