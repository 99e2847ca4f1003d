#include "platform/win32/key_mirror.h"

namespace {

constexpr SHORT kDownBit = static_cast<SHORT>(0x8000);

} // namespace

void KeyMirror::SeedFromSystem()
{
    for (int key = 1; key < static_cast<int>(down_.size()); ++key) {
        down_[static_cast<std::size_t>(key)] = (::GetAsyncKeyState(key) & kDownBit) != 0;
    }
    // The generic codes follow from their left and right keys alone, or a
    // release of the left key could never clear them.
    down_[VK_SHIFT] = down_[VK_CONTROL] = down_[VK_MENU] = false;
}

void KeyMirror::Set(BYTE virtualKey, bool down)
{
    down_[virtualKey] = down;
}

bool KeyMirror::IsDown(int virtualKey) const
{
    switch (virtualKey) {
    case VK_SHIFT:
        return down_[VK_LSHIFT] || down_[VK_RSHIFT] || down_[VK_SHIFT];
    case VK_CONTROL:
        return down_[VK_LCONTROL] || down_[VK_RCONTROL] || down_[VK_CONTROL];
    case VK_MENU:
        return down_[VK_LMENU] || down_[VK_RMENU] || down_[VK_MENU];
    default:
        return virtualKey > 0 && virtualKey < static_cast<int>(down_.size()) &&
               down_[static_cast<std::size_t>(virtualKey)];
    }
}
