/*
 * Test helpers that start helper processes and talk to them one line at a time. VirtualInput runs
 * the input client, NotesWindow runs a Python GTK window that reports its layout, and
 * GnomeShellInput sends the same commands over D-Bus to a shell extension. SeatInput builds drags
 * and key chords from single commands. Each exchange writes one line and waits, with a deadline,
 * for one answer, so every step finishes before the next starts. SwayWindowOf and
 * FirstPostedIsHotkey check the results.
 */
#include "tests/support/wayland/wayland_desktop.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>

#include "tests/support/wait_until.h"

namespace {

// The extent handed to virtual_input, against which every "move" coordinate is scaled.
constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 800;

// The next whole line the process printed, waiting for it with a deadline.
QString NextLine(QProcess& process)
{
    // The wait also ends when the process exits; whatever is left, possibly nothing, is then
    // returned. A failed start or a missed deadline gives an empty string.
    if (!process.waitForStarted() ||
        !WaitUntil([&] { return process.canReadLine() || process.state() != QProcess::Running; })) {
        return {};
    }
    return QString::fromUtf8(process.readLine()).trimmed();
}

void End(QProcess& process)
{
    // Closing standard input ends the input client's getline loop so it can exit by itself;
    // terminate and then kill are the fallbacks, each given 5 seconds.
    process.closeWriteChannel();
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}

} // namespace

VirtualInput::VirtualInput(Protocol protocol)
{
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    if (protocol == Protocol::KdeFakeInput) {
        process_.start(QStringLiteral(QLOOKUP_FAKE_INPUT), {});
    } else {
        process_.start(QStringLiteral(QLOOKUP_VIRTUAL_INPUT),
                       {QString::number(kScreenWidth), QString::number(kScreenHeight)});
    }
    // The client prints its first "ok" only after its devices exist and a roundtrip succeeded, so
    // Ready() false means no devices.
    ready_ = NextLine(process_) == "ok";
}

VirtualInput::Protocol VirtualInput::ProtocolOfThisSession()
{
    // SWAYSOCK decides: when it is set the session is taken as sway, otherwise as KWin.
    return qEnvironmentVariableIsEmpty("SWAYSOCK") ? Protocol::KdeFakeInput : Protocol::WlrootsVirtualDevices;
}

VirtualInput::~VirtualInput()
{
    End(process_);
}

QString VirtualInput::Command(const QString& line)
{
    process_.write((line + "\n").toUtf8());
    return NextLine(process_);
}

bool SeatInput::Drag(QPoint from, QPoint to, int steps)
{
    // Each command counts as handled only when the answer is exactly "ok".
    auto moveTo = [this](QPoint at) { return Command(QString("move %1 %2").arg(at.x()).arg(at.y())) == "ok"; };
    // Short-circuiting stops the drag at the first step not answered "ok".
    bool handled = moveTo(from) && Command("press") == "ok";
    for (int step = 1; step <= steps && handled; ++step) {
        // Intermediate points come from QPoint arithmetic, which rounds; for example, step 3 of 8
        // from (0,0) to (80,40) gives (240,120)/8 = (30,15).
        handled = moveTo(from + (to - from) * step / steps);
    }
    return handled && Command("release") == "ok";
}

bool SeatInput::Keys(const QStringList& names)
{
    return Command("key " + names.join(' ')) == "ok";
}

QString GnomeShellInput::Command(const QString& line)
{
    QDBusMessage command =
        QDBusMessage::createMethodCall("org.example.qlookup.TestInput", "/org/example/qlookup/TestInput",
                                       "org.example.qlookup.TestInput", "Command");
    command << line;
    // Blocks for up to 15 seconds; an error or timeout reply has no arguments, so value(0) yields
    // an empty string.
    const QDBusMessage answer = QDBusConnection::sessionBus().call(command, QDBus::Block, 15000);
    return answer.arguments().value(0).toString();
}

qint64 GnomeShellInput::FocusedProcess()
{
    // toLongLong gives 0 for an empty or non-numeric answer.
    return Command("focus").toLongLong();
}

NotesWindow::NotesWindow(const QString& text)
{
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start("python3", {QStringLiteral(QLOOKUP_NOTES_WINDOW), text});
    // Expects "ready X0 Y0 X1 Y1 W": the start points of two lines and a character width. Any
    // other answer leaves Ready() false.
    const QStringList words = NextLine(process_).split(' ');
    if (words.size() != 6 || words[0] != "ready") {
        return;
    }
    lineStarts_[0] = {words[1].toInt(), words[2].toInt()};
    lineStarts_[1] = {words[3].toInt(), words[4].toInt()};
    characterWidth_ = words[5].toInt();
    ready_ = characterWidth_ > 0;
}

NotesWindow::~NotesWindow()
{
    End(process_);
}

QPoint NotesWindow::CharacterAt(int line, int column) const
{
    return lineStarts_[line] + QPoint(column * characterWidth_, 0);
}

bool NotesWindow::HasFocus()
{
    process_.write("focus?\n");
    return NextLine(process_) == "focused yes";
}

namespace {

QJsonObject FindWindow(const QJsonObject& node, qint64 processId, bool floating)
{
    // A node with a matching pid is returned with "floating" set from whether it was reached
    // through its parent's floating_nodes.
    if (node.value("pid").toInteger() == processId) {
        QJsonObject found = node;
        found.insert("floating", floating);
        return found;
    }
    // Searches depth-first over tiled and then floating children; the first match wins.
    for (const char* children : {"nodes", "floating_nodes"}) {
        for (const QJsonValue& child : node.value(children).toArray()) {
            const QJsonObject found = FindWindow(child.toObject(), processId, QString(children) == "floating_nodes");
            if (!found.isEmpty()) {
                return found;
            }
        }
    }
    return {};
}

} // namespace

QJsonObject SwayWindowOf(qint64 processId)
{
    QProcess swaymsg;
    swaymsg.start("swaymsg", {"--raw", "-t", "get_tree"});
    if (!swaymsg.waitForFinished(15000)) {
        return {};
    }
    // A timeout, unparsable output or no matching node all give an empty object.
    return FindWindow(QJsonDocument::fromJson(swaymsg.readAllStandardOutput()).object(), processId, false);
}

testing::AssertionResult FirstPostedIsHotkey(const FakeDesktop& desktop, HWND window, int id, UINT virtualKey)
{
    // Only the first posted message is inspected; later ones are ignored.
    if (!WaitUntil([&] { return !desktop.posted.empty(); })) {
        return testing::AssertionFailure() << "nothing was posted";
    }
    const FakeDesktop::Posted& first = desktop.posted.front();
    if (first.window != window || first.msg != WM_HOTKEY || first.wParam != static_cast<WPARAM>(id) ||
        first.lParam != static_cast<LPARAM>(virtualKey) << 16) {
        return testing::AssertionFailure() << "message " << first.msg << " (" << first.wParam << ", " << first.lParam
                                           << ") was posted";
    }
    return testing::AssertionSuccess();
}
