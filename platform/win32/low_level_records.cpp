#include "platform/win32/low_level_records.h"

#include "platform/virtual_keys.h"

namespace {

constexpr UINT kRepeatCountOfOne = 1;
constexpr UINT kExtendedKeyBit = 0x8000;

BYTE ButtonOf(WPARAM message, const MSLLHOOKSTRUCT& data)
{
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
        return VK_LBUTTON;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
        return VK_RBUTTON;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        return VK_MBUTTON;
    case WM_XBUTTONDOWN:
    case WM_XBUTTONUP:
        return HIWORD(data.mouseData) == XBUTTON1 ? VK_XBUTTON1 : VK_XBUTTON2;
    default:
        return 0;
    }
}

bool IsPress(WPARAM message)
{
    return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN ||
           message == WM_XBUTTONDOWN || message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
}

} // namespace

LowLevelRecord RecordFromMouseHook(WPARAM message, const MSLLHOOKSTRUCT& data)
{
    const EVENTMSG record{static_cast<UINT>(message), static_cast<UINT>(data.pt.x), static_cast<UINT>(data.pt.y),
                          data.time, nullptr};
    return LowLevelRecord{record, ButtonOf(message, data), IsPress(message)};
}

LowLevelRecord RecordFromKeyboardHook(WPARAM message, const KBDLLHOOKSTRUCT& data)
{
    const BYTE virtualKey = static_cast<BYTE>(data.vkCode);
    const UINT paramL = GenericVirtualKey(virtualKey) | ((data.scanCode & 0xFF) << 8);
    const UINT paramH = kRepeatCountOfOne | ((data.flags & LLKHF_EXTENDED) != 0 ? kExtendedKeyBit : 0);
    const EVENTMSG record{static_cast<UINT>(message), paramL, paramH, data.time, nullptr};
    return LowLevelRecord{record, virtualKey, IsPress(message)};
}

