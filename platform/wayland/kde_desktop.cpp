/*
 * Binds each hotkey as a KDE global shortcut action named after its id, and turns a pressed action
 * back into the hotkeys to post.
 */
#include "platform/wayland/kde_desktop.h"

#include <Qt>

namespace {

// Qt's code of a function key.
int QtFunctionKey(UINT virtualKey)
{
    // Function-key codes are consecutive in both sets, so VK_F7 gives Qt::Key_F1 plus 6, which is
    // Qt::Key_F7.
    return Qt::Key_F1 + static_cast<int>(virtualKey - VK_F1);
}

QString ActionOf(int id)
{
    // Id 3 gives "hotkey-3"; the same name is used to bind, to unbind and to match a press.
    return QStringLiteral("hotkey-%1").arg(id);
}

} // namespace

KdeDesktop::KdeDesktop(std::unique_ptr<Desktop> inner, QtWindowAttacher& windows,
                       std::unique_ptr<KdeGlobalShortcuts> shortcuts)
    : FunctionKeyDesktop(std::move(inner), windows), shortcuts_(std::move(shortcuts))
{
    shortcuts_->Pressed = [this](const QString& action) {
        PostHotkeysWhere([&](const BoundHotkey& hotkey) { return ActionOf(hotkey.id) == action; });
    };
}

bool KdeDesktop::Bind(const BoundHotkey& hotkey)
{
    return shortcuts_->Bind(ActionOf(hotkey.id), QtFunctionKey(hotkey.virtualKey));
}

void KdeDesktop::Unbind(const BoundHotkey& hotkey)
{
    shortcuts_->Unbind(ActionOf(hotkey.id));
}
