/*
 * Connects the program to a GNOME Shell extension over the session bus. Start checks that one of
 * the known extensions is active, then serves an object whose two methods the extension calls with
 * selection changes and hotkey presses. A call is accepted only from the unique name GNOME Shell
 * holds at the time, which a service watcher keeps current across shell restarts. Each accepted
 * call goes to the SelectionChanged or HotkeyPressed callback, then gets a reply.
 */
#include "platform/wayland/gnome_shell_bridge.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QVariantMap>

#include "platform/shared/clipboard_line_breaks.h"

namespace {

const QString kBusName = QStringLiteral("org.example.qlookup");
const QString kObjectPath = QStringLiteral("/org/example/qlookup/ShellExtension");
const QString kInterface = QStringLiteral("org.example.qlookup.ShellExtension");
const QString kShellName = QStringLiteral("org.gnome.Shell");

// Describes exactly the two methods and signatures Handle accepts; the two must change together.
const QString kIntrospection = QStringLiteral(
    "<interface name=\"org.example.qlookup.ShellExtension\">"
    "<method name=\"SelectionChanged\"><arg name=\"which\" type=\"s\" direction=\"in\"/>"
    "<arg name=\"text\" type=\"s\" direction=\"in\"/></method>"
    "<method name=\"HotkeyPressed\"><arg name=\"key\" type=\"s\" direction=\"in\"/></method>"
    "</interface>");

// How long the start waits for GNOME Shell to say whether the extension runs.
constexpr int kShellAnswerMs = 5000;

// GNOME Shell's state of an extension that is enabled and running.
constexpr double kExtensionActive = 1;

bool ExtensionRuns(QDBusConnection& bus)
{
    // The first known extension reported active is enough; each question may block the start for
    // up to kShellAnswerMs.
    for (const char* uuid : GnomeShellBridge::kExtensionUuids) {
        QDBusMessage question = QDBusMessage::createMethodCall(kShellName, "/org/gnome/Shell",
                                                               "org.gnome.Shell.Extensions", "GetExtensionInfo");
        question << QString::fromUtf8(uuid);
        // Outside GNOME nothing is started to answer.
        question.setAutoStartService(false);
        const QDBusMessage answer = bus.call(question, QDBus::Block, kShellAnswerMs);
        if (answer.type() != QDBusMessage::ReplyMessage || answer.arguments().size() != 1) {
            continue;
        }
        const QVariantMap info = qdbus_cast<QVariantMap>(answer.arguments().front());
        // Any state other than kExtensionActive counts as not running.
        if (info.value("state").toDouble() == kExtensionActive) {
            return true;
        }
    }
    return false;
}

} // namespace

class GnomeShellBridge::ServedObject final : public QDBusVirtualObject {
public:
    explicit ServedObject(GnomeShellBridge& bridge) : bridge_(bridge) {}

    QString introspect(const QString& /*path*/) const override { return kIntrospection; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& /*connection*/) override
    {
        return bridge_.Handle(message);
    }

private:
    GnomeShellBridge& bridge_;
};

std::unique_ptr<GnomeShellBridge> GnomeShellBridge::Start()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !ExtensionRuns(bus)) {
        return nullptr;
    }
    std::unique_ptr<GnomeShellBridge> bridge(new GnomeShellBridge(bus));
    // A bridge that cannot serve is destroyed here, so a null return leaves no name or object
    // behind.
    if (!bridge->Serve()) {
        return nullptr;
    }
    return bridge;
}

GnomeShellBridge::GnomeShellBridge(QDBusConnection bus)
    : bus_(std::move(bus)), object_(std::make_unique<ServedObject>(*this)),
      shellWatcher_(kShellName, bus_, QDBusServiceWatcher::WatchForOwnerChange)
{
    // A shell that restarts comes back under a new unique name.
    QObject::connect(&shellWatcher_, &QDBusServiceWatcher::serviceOwnerChanged,
                     [this](const QString&, const QString&, const QString& newOwner) { shellOwner_ = newOwner; });
}

GnomeShellBridge::~GnomeShellBridge()
{
    // The name goes before the object, the reverse of Serve, so the name is never there without
    // its object.
    bus_.unregisterService(kBusName);
    bus_.unregisterObject(kObjectPath);
}

// The object is served before the name is taken: the extension calls as
// soon as the name appears.
bool GnomeShellBridge::Serve()
{
    // An empty owner means GNOME Shell is not on the bus now; no caller could then match it, so
    // serving fails.
    shellOwner_ = bus_.interface()->serviceOwner(kShellName).value();
    return !shellOwner_.isEmpty() && bus_.registerVirtualObject(kObjectPath, object_.get()) &&
           bus_.registerService(kBusName);
}

bool GnomeShellBridge::Handle(const QDBusMessage& message)
{
    if (message.interface() != kInterface) {
        return false;
    }
    // For an incoming call service() is the caller's unique name, compared with the shell's unique
    // name.
    if (message.service() != shellOwner_) {
        bus_.send(message.createErrorReply(QDBusError::AccessDenied, "only GNOME Shell is heard"));
        return true;
    }
    const QList<QVariant> arguments = message.arguments();
    // The signature is checked before the arguments are indexed; a selection name other than the
    // two known ones is ignored but still answered with success.
    if (message.member() == "SelectionChanged" && message.signature() == "ss") {
        const QString which = arguments[0].toString();
        if (SelectionChanged && (which == "primary" || which == "clipboard")) {
            SelectionChanged(which == "primary" ? WatchedSelection::Primary : WatchedSelection::Clipboard,
                             WithCrLfLineBreaksTakingOver(arguments[1].toString().toStdU16String()));
        }
    } else if (message.member() == "HotkeyPressed" && message.signature() == "s") {
        if (HotkeyPressed) {
            HotkeyPressed(arguments[0].toString().toStdString());
        }
    } else {
        bus_.send(message.createErrorReply(QDBusError::UnknownMethod, "no such method with these arguments"));
        return true;
    }
    // Success is replied even when no callback is set.
    bus_.send(message.createReply());
    return true;
}
