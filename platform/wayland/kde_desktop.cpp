#include "platform/wayland/kde_desktop.h"

#include <Qt>

#include <algorithm>

namespace {

// Qt's code of an unmodified function key, or 0.
int QtFunctionKey(UINT modifiers, UINT virtualKey)
{
    if (FunctionKeyName(modifiers, virtualKey).empty()) {
        return 0;
    }
    return Qt::Key_F1 + static_cast<int>(virtualKey - VK_F1);
}

QString ActionOf(int id)
{
    return QStringLiteral("hotkey-%1").arg(id);
}

} // namespace

KdeDesktop::KdeDesktop(std::unique_ptr<Desktop> inner, QtWindowAttacher& windows,
                       std::unique_ptr<KdeGlobalShortcuts> shortcuts)
    : ForwardingDesktop(std::move(inner), windows), shortcuts_(std::move(shortcuts))
{
    shortcuts_->Pressed = [this](const QString& action) {
        for (const BoundHotkey& hotkey : bound_) {
            if (hotkey.action == action) {
                Inner().PostMessageA(hotkey.window, WM_HOTKEY, static_cast<WPARAM>(hotkey.id),
                                     static_cast<LPARAM>(hotkey.virtualKey) << 16);
            }
        }
    };
}

BOOL KdeDesktop::RegisterHotKey(HWND window, int id, UINT modifiers, UINT virtualKey)
{
    const BOOL grabbed = Inner().RegisterHotKey(window, id, modifiers, virtualKey);
    const int key = QtFunctionKey(modifiers, virtualKey);
    if (key == 0 || !shortcuts_->Bind(ActionOf(id), key)) {
        return grabbed;
    }
    bound_.push_back({window, id, virtualKey, ActionOf(id)});
    return 1;
}

BOOL KdeDesktop::UnregisterHotKey(HWND window, int id)
{
    BOOL unregistered = Inner().UnregisterHotKey(window, id);
    const auto ours = [&](const BoundHotkey& hotkey) { return hotkey.window == window && hotkey.id == id; };
    for (const BoundHotkey& hotkey : bound_) {
        if (ours(hotkey)) {
            shortcuts_->Unbind(hotkey.action);
            unregistered = 1;
        }
    }
    std::erase_if(bound_, ours);
    return unregistered;
}
