/*
 * Drives org.kde.kglobalaccel with blocking session-bus calls. Bind registers an action, sets its
 * key and, after the first success, connects to the component's press signal. Unbind and the
 * destructor unregister only actions that are still bound. Presses of this component's actions
 * reach Pressed, and all others are dropped.
 */
#include "platform/wayland/kde_global_shortcuts.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QList>
#include <QStringList>

#include <algorithm>

namespace {

const QString kService = QStringLiteral("org.kde.kglobalaccel");
const QString kPath = QStringLiteral("/kglobalaccel");
const QString kInterface = QStringLiteral("org.kde.KGlobalAccel");
const QString kComponentInterface = QStringLiteral("org.kde.kglobalaccel.Component");
const QString kComponent = QStringLiteral("qlookup");
const QString kComponentTitle = QStringLiteral("QLookup");

// setShortcut's flags: the keys are this program's now (SetPresent), not
// those KDE may have saved for the action earlier (NoAutoloading).
constexpr uint kSetPresentNoAutoloading = 2 | 4;

// The action's id as KDE takes it: component and action, each by its name
// and the title that System Settings shows.
QStringList ActionId(const QString& action)
{
    // For "hotkey-3" the list is qlookup, hotkey-3, QLookup and "QLookup hotkey-3".
    return {kComponent, action, kComponentTitle, kComponentTitle + QStringLiteral(" ") + action};
}

QDBusMessage Call(const QString& method, const QList<QVariant>& arguments)
{
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
    call.setArguments(arguments);
    // Blocks the GUI thread for up to kCallWaitMs; a timeout or failure comes back as an error
    // message rather than a reply.
    return QDBusConnection::sessionBus().call(call, QDBus::Block, KdeGlobalShortcuts::kCallWaitMs);
}

} // namespace

std::unique_ptr<KdeGlobalShortcuts> KdeGlobalShortcuts::Open()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    // A session bus that is not connected, or one without the kglobalaccel service, means there is
    // no Plasma session to use.
    if (!bus.isConnected() || !bus.interface()->isServiceRegistered(kService).value()) {
        return nullptr;
    }
    // Lets QDBusReply<QList<int>> unpack setShortcut's answer, a list of Qt key codes.
    qDBusRegisterMetaType<QList<int>>();
    return std::unique_ptr<KdeGlobalShortcuts>(new KdeGlobalShortcuts);
}

KdeGlobalShortcuts::~KdeGlobalShortcuts()
{
    // Each unregistration is a blocking call, so teardown may wait up to kCallWaitMs for every
    // action still bound.
    for (const QString& action : bound_) {
        Call(QStringLiteral("unRegister"), {ActionId(action)});
    }
}

bool KdeGlobalShortcuts::Bind(const QString& action, int qtKey)
{
    const QStringList id = ActionId(action);
    // An error or a timeout fails the bind before any key is asked for.
    if (Call(QStringLiteral("doRegister"), {id}).type() != QDBusMessage::ReplyMessage) {
        return false;
    }
    const QDBusReply<QList<int>> keys = Call(QStringLiteral("setShortcut"),
                                             {id, QVariant::fromValue(QList<int>{qtKey}), kSetPresentNoAutoloading});
    // KDE answers with the keys the action got: none when another holds it.
    if (!keys.isValid() || !keys.value().contains(qtKey) || !ListenToComponent()) {
        // Takes the registration back so that a failed bind leaves no half-made action, and this
        // also covers a failed signal connection.
        Call(QStringLiteral("unRegister"), {id});
        return false;
    }
    // Only fully bound actions are recorded, so the destructor and Unbind touch just those.
    bound_.push_back(action);
    return true;
}

void KdeGlobalShortcuts::Unbind(const QString& action)
{
    const auto found = std::find(bound_.begin(), bound_.end(), action);
    if (found != bound_.end()) {
        Call(QStringLiteral("unRegister"), {ActionId(action)});
        bound_.erase(found);
    }
}

// The component exists once it has an action.
bool KdeGlobalShortcuts::ListenToComponent()
{
    if (listening_) {
        return true;
    }
    // The component's path exists only once it has an action, which is why Bind calls this after
    // setShortcut; the connection is made once and reused.
    const QDBusReply<QDBusObjectPath> path = Call(QStringLiteral("getComponent"), {kComponent});
    listening_ = path.isValid() &&
                 QDBusConnection::sessionBus().connect(
                     kService, path.value().path(), kComponentInterface, QStringLiteral("globalShortcutPressed"), this,
                     SLOT(OnShortcutPressed(QString, QString, qlonglong)));
    return listening_;
}

void KdeGlobalShortcuts::OnShortcutPressed(const QString& component, const QString& action, qlonglong /*timestamp*/)
{
    // Presses for other components, and presses that arrive while no handler is set, are dropped.
    if (component == kComponent && Pressed) {
        Pressed(action);
    }
}
