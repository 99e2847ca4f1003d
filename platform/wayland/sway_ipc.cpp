/*
 * Speaks sway's IPC over two Unix sockets to the path in SWAYSOCK. Open connects both, subscribes
 * the second to binding and window events and reads it with a notifier. RunCommand sends on the
 * first socket and blocks for the answer. TakeMessage frames the messages on both sockets, and
 * events are parsed as JSON and passed to BindingRan or WindowShown.
 */
#include "platform/wayland/sway_ipc.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtGlobal>

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A message: the magic, the payload's length and the message type (both in
// the machine's byte order), then the payload.
constexpr char kMagic[] = {'i', '3', '-', 'i', 'p', 'c'};
// Six magic bytes plus two 32-bit fields come before each payload, which makes 14 bytes.
constexpr std::size_t kHeaderSize = sizeof kMagic + 2 * sizeof(std::uint32_t);
constexpr std::uint32_t kRunCommand = 0;
constexpr std::uint32_t kSubscribe = 2;
constexpr std::uint32_t kWindowEvent = 0x80000003;
constexpr std::uint32_t kBindingEvent = 0x80000005;

int Connect(const QByteArray& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // A longer path would leave no room for the terminating zero, which the zeroed address
    // supplies.
    if (path.isEmpty() || static_cast<std::size_t>(path.size()) >= sizeof address.sun_path) {
        return -1;
    }
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // A failed socket() passes -1 through as it is, while a failed connect closes the socket
    // first.
    if (fd >= 0 && connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

bool Send(int fd, std::uint32_t type, const std::string& payload)
{
    std::string message(kMagic, sizeof kMagic);
    const auto length = static_cast<std::uint32_t>(payload.size());
    message.append(reinterpret_cast<const char*>(&length), sizeof length);
    message.append(reinterpret_cast<const char*>(&type), sizeof type);
    message += payload;
    for (std::size_t sent = 0; sent < message.size();) {
        // MSG_NOSIGNAL makes a closed peer fail the send with an error instead of raising SIGPIPE.
        const ssize_t count = send(fd, message.data() + sent, message.size() - sent, MSG_NOSIGNAL);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            return false;
        }
        sent += static_cast<std::size_t>(count);
    }
    return true;
}

// Splits off the first whole message of `bytes`: its type and payload.
bool TakeMessage(std::string& bytes, std::uint32_t& type, std::string& payload)
{
    if (bytes.size() < kHeaderSize) {
        return false;
    }
    std::uint32_t length = 0;
    std::memcpy(&length, bytes.data() + sizeof kMagic, sizeof length);
    std::memcpy(&type, bytes.data() + sizeof kMagic + sizeof length, sizeof type);
    // A partial payload leaves the bytes untouched so that more can be appended and tried again; a
    // header announcing 20 bytes needs 34 in all.
    if (bytes.size() < kHeaderSize + length) {
        return false;
    }
    payload = bytes.substr(kHeaderSize, length);
    bytes.erase(0, kHeaderSize + length);
    return true;
}

// The answer to the last request on `fd`, waiting at most `wait` in all.
bool Answer(int fd, std::uint32_t& type, std::string& payload, std::chrono::milliseconds wait)
{
    const auto deadline = std::chrono::steady_clock::now() + wait;
    std::string bytes;
    // Bytes beyond the first whole message are discarded, since one answer is expected for each
    // request.
    while (!TakeMessage(bytes, type, payload)) {
        // Each poll waits only for what is left of the deadline, so slowly trickling data cannot
        // stretch the total wait.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd readable{fd, POLLIN, 0};
        if (left.count() <= 0 || poll(&readable, 1, static_cast<int>(left.count())) <= 0) {
            return false;
        }
        char buffer[4096];
        const ssize_t count = recv(fd, buffer, sizeof buffer, 0);
        if (count <= 0) {
            return false;
        }
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
    return true;
}

// sway answers commands and subscriptions with a list of results, or one.
bool AllSucceeded(const std::string& payload)
{
    const QJsonDocument answer = QJsonDocument::fromJson(QByteArray::fromStdString(payload));
    // A single object is wrapped as a one-element list; unparsable JSON gives an empty object,
    // whose missing success counts as failure, as does an empty list.
    const QJsonArray results = answer.isArray() ? answer.array() : QJsonArray{answer.object()};
    for (const QJsonValue& result : results) {
        if (!result.toObject().value("success").toBool()) {
            return false;
        }
    }
    return !results.isEmpty();
}

} // namespace

std::unique_ptr<SwayIpc> SwayIpc::Open()
{
    if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        return nullptr;  // an X11 program started from a sway session on another display
    }
    const QByteArray path = qgetenv("SWAYSOCK");
    // An empty or over-long SWAYSOCK makes Connect fail, and Open then returns null.
    const int commands = Connect(path);
    const int events = commands >= 0 ? Connect(path) : -1;
    // From here the object owns both descriptors, so each early return closes them through the
    // destructor.
    std::unique_ptr<SwayIpc> ipc(new SwayIpc(commands, events));
    std::uint32_t type = 0;
    std::string payload;
    if (events < 0 || !Send(events, kSubscribe, R"(["binding", "window"])") ||
        !Answer(events, type, payload, kCommandWait) || !AllSucceeded(payload)) {
        return nullptr;
    }
    // The subscription answer has already been read synchronously, so the notifier sees only
    // events.
    ipc->notifier_ = std::make_unique<QSocketNotifier>(events, QSocketNotifier::Read);
    // The notifier belongs to the object and is destroyed first in the destructor, so the captured
    // pointer outlives it.
    QObject::connect(ipc->notifier_.get(), &QSocketNotifier::activated, [raw = ipc.get()] { raw->ReadEvents(); });
    return ipc;
}

SwayIpc::SwayIpc(int commands, int events) : commands_(commands), events_(events) {}

SwayIpc::~SwayIpc()
{
    notifier_.reset();
    for (const int fd : {commands_, events_}) {
        if (fd >= 0) {
            close(fd);
        }
    }
}

bool SwayIpc::RunCommand(const std::string& command)
{
    std::uint32_t type = 0;
    std::string payload;
    // The answer must be a command reply and every result in it must succeed; "floating enable,
    // sticky enable" needs both of its results to succeed.
    return Send(commands_, kRunCommand, command) && Answer(commands_, type, payload, kCommandWait) &&
           type == kRunCommand && AllSucceeded(payload);
}

void SwayIpc::ReadEvents()
{
    char buffer[4096];
    // A non-blocking read: EAGAIN or EINTR brings nothing new, and whole messages already buffered
    // are still handled.
    const ssize_t count = recv(events_, buffer, sizeof buffer, MSG_DONTWAIT);
    if (count == 0 || (count < 0 && errno != EAGAIN && errno != EINTR)) {
        notifier_->setEnabled(false);  // sway has gone
        return;
    }
    if (count > 0) {
        received_.append(buffer, static_cast<std::size_t>(count));
    }
    std::uint32_t type = 0;
    std::string payload;
    // Handles every whole message in the buffer, while a partial one waits in received_ for the
    // next read.
    while (TakeMessage(received_, type, payload)) {
        const QJsonObject event = QJsonDocument::fromJson(QByteArray::fromStdString(payload)).object();
        const QString change = event.value("change").toString();
        // Invalid JSON gives an empty object, which matches neither branch, and binding changes
        // other than "run" are ignored.
        if (type == kBindingEvent && change == "run" && BindingRan) {
            BindingRan(event.value("binding").toObject().value("command").toString().toStdString());
        } else if (type == kWindowEvent && change == "new" && WindowShown) {
            const QJsonObject container = event.value("container").toObject();
            WindowShown(container.value("id").toInteger(), container.value("pid").toInteger());
        }
    }
}
