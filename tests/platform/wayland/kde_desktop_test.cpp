// The hotkeys in a headless KWin session: an unmodified function key is a KDE
// global shortcut until it is unregistered or the desktop ends, its press
// posts WM_HOTKEY as the X11 key grab would, and a key that another program
// holds there is not taken from it.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusReply>
#include <QStringList>

#include <memory>

#include "platform/wayland/kde_desktop.h"
#include "tests/support/fake_desktop.h"
#include "tests/support/fake_window_attacher.h"
#include "tests/support/wayland/wayland_desktop.h"

namespace {

constexpr UINT kF10 = VK_F1 + 9;

QDBusMessage CallKGlobalAccel(const QString& method, const QList<QVariant>& arguments)
{
    QDBusMessage call = QDBusMessage::createMethodCall("org.kde.kglobalaccel", "/kglobalaccel",
                                                       "org.kde.KGlobalAccel", method);
    call.setArguments(arguments);
    return QDBusConnection::sessionBus().call(call, QDBus::Block, 15000);
}

// Whether no component of KDE's global shortcuts holds the key.
bool KeyIsFree(int qtKey)
{
    const QDBusReply<bool> free = CallKGlobalAccel("isGlobalShortcutAvailable", {qtKey, QString("nobody")});
    return free.isValid() && free.value();
}

// Another program's component takes the key.
bool TakeKeyElsewhere(int qtKey)
{
    qDBusRegisterMetaType<QList<int>>();
    const QStringList id{"other-program", "its-action", "Other program", "Its action"};
    CallKGlobalAccel("doRegister", {id});
    const QDBusReply<QList<int>> keys =
        CallKGlobalAccel("setShortcut", {id, QVariant::fromValue(QList<int>{qtKey}), 6u});
    return keys.isValid() && keys.value().contains(qtKey);
}

TEST(KdeDesktop, FunctionKeysAreGlobalShortcutsForTheDesktopsLife)
{
    VirtualInput input(VirtualInput::Protocol::KdeFakeInput);
    ASSERT_TRUE(input.Ready());
    ASSERT_TRUE(TakeKeyElsewhere(Qt::Key_F10));
    auto fake = std::make_unique<FakeDesktop>();
    FakeDesktop& inner = *fake;
    inner.keysHeldElsewhere = {kF10};
    FakeWindowAttacher windows(inner);
    const HWND window = inner.AttachWindow();
    std::unique_ptr<KdeGlobalShortcuts> shortcuts = KdeGlobalShortcuts::Open();
    ASSERT_NE(shortcuts, nullptr) << "no KDE global shortcuts on the session bus";
    auto desktop = std::make_unique<KdeDesktop>(std::move(fake), windows, std::move(shortcuts));

    EXPECT_TRUE(desktop->RegisterHotKey(window, 181, 0, VK_F7));
    desktop->RegisterHotKey(window, 443, MOD_SHIFT, VK_F8);
    EXPECT_TRUE(desktop->RegisterHotKey(window, 500, 0, VK_F1 + 8));
    EXPECT_FALSE(desktop->RegisterHotKey(window, 501, 0, kF10)) << "F10 was taken from the other program";
    EXPECT_EQ(inner.hotkeys.size(), 4u) << "the X11 grabs are tried as well";
    EXPECT_FALSE(KeyIsFree(Qt::Key_F7));
    EXPECT_TRUE(KeyIsFree((Qt::SHIFT | Qt::Key_F8).toCombined())) << "a modified key was bound";

    ASSERT_TRUE(input.Keys({"F7"}));
    EXPECT_TRUE(FirstPostedIsHotkey(inner, window, 181, VK_F7));

    EXPECT_TRUE(desktop->UnregisterHotKey(window, 181));
    EXPECT_TRUE(KeyIsFree(Qt::Key_F7)) << "F7 is still QLookup's";
    EXPECT_FALSE(KeyIsFree(Qt::Key_F9));
    desktop.reset();
    EXPECT_TRUE(KeyIsFree(Qt::Key_F9)) << "F9 is still QLookup's";
    EXPECT_FALSE(KeyIsFree(Qt::Key_F10)) << "the other program lost F10";
}

} // namespace
