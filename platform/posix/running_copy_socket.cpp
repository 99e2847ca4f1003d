/*
 * Picks a private per-user, per-display directory and names a lock file and a socket in it. It
 * lets one start hold the lock and listen, and lets later starts hand that start one command line.
 * The running copy takes an flock on the lock file, replaces any stale socket, and keeps only
 * connections from the same user. CommandConnection reads each connection without blocking up to
 * its LF, and Acknowledge then answers it. A later start connects, checks the peer's user, sends
 * the line and waits until a deadline for exactly the acknowledgement, and ClaimOrHandOver tries
 * the two roles in turn.
 */
#include "platform/posix/running_copy_socket.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <utility>

namespace {

using Clock = std::chrono::steady_clock;

// Longer lines are no command; a peer that sends one is dropped.
constexpr std::size_t kLongestCommand = 32;
// The later start compares the whole answer with these three bytes; anything else is not Done.
constexpr std::string_view kAcknowledgement = "ok\n";

// A directory only this user can enter: its own, not a link, no access for
// group or others.
bool IsPrivateDirectory(const std::string& path)
{
    // lstat, so a symbolic link at the path is judged as a link and fails S_ISDIR.
    struct stat status {};
    return lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == getuid() &&
           (status.st_mode & 077) == 0;
}

// ":0.0" and ":0" are the same display; anything but letters, digits, '.',
// '-' and '_' becomes '_', so the name is safe in a file name.
std::string SessionKey(std::string_view session)
{
    // Example: "host:0.1" has its colon at 4 and a dot at 6, so it becomes "host:0" and then
    // "host_0". A dot before the colon, as in "my.host:0", stays, because the search starts at the
    // colon.
    const std::size_t colon = session.rfind(':');
    if (colon != std::string_view::npos) {
        const std::size_t dot = session.find('.', colon);
        if (dot != std::string_view::npos) {
            session = session.substr(0, dot);
        }
    }
    std::string key;
    for (const char c : session) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                           c == '-' || c == '_';
        key += plain ? c : '_';
    }
    return key.empty() ? "default" : key;
}

// $XDG_RUNTIME_DIR when it is the user's alone, else a directory of our own
// under /tmp, made private on its creation.
std::optional<std::string> PrivateDirectory(std::string& problem)
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // A relative or empty XDG_RUNTIME_DIR is not used.
    if (runtime != nullptr && runtime[0] == '/' && IsPrivateDirectory(runtime)) {
        return std::string(runtime);
    }
    const std::string fallback = "/tmp/qlookup-" + std::to_string(getuid());
    // EEXIST is accepted, because an earlier run made the directory; the ownership and mode check
    // below then decides whether it may be used.
    if (mkdir(fallback.c_str(), 0700) != 0 && errno != EEXIST) {
        problem = fallback + ": " + std::strerror(errno);
        return std::nullopt;
    }
    if (!IsPrivateDirectory(fallback)) {
        problem = fallback + " is not a directory of this user's alone";
        return std::nullopt;
    }
    return fallback;
}

bool SocketAddress(const std::string& path, sockaddr_un& address)
{
    address = {};
    address.sun_family = AF_UNIX;
    // sun_path must also hold the terminating NUL, hence >=.
    if (path.size() >= sizeof address.sun_path) {
        return false;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

bool PeerIsSameUser(int descriptor)
{
    ucred peer{};
    socklen_t length = sizeof peer;
    return getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 && peer.uid == getuid();
}

int Remaining(Clock::time_point deadline)
{
    // Clamped at 0, because a negative timeout would make poll wait without end.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// Waits until `descriptor` is readable or the deadline passes.
bool WaitReadable(int descriptor, Clock::time_point deadline)
{
    for (;;) {
        pollfd watched{descriptor, POLLIN, 0};
        const int ready = poll(&watched, 1, Remaining(deadline));
        if (ready > 0) {
            return true;
        }
        // After EINTR the loop polls again with the time left until the same deadline.
        if (ready == 0 || errno != EINTR) {
            return false;
        }
    }
}

} // namespace

std::optional<RunningCopyPlace> RunningCopyPlaceFor(std::string_view session, std::string& problem)
{
    const std::optional<std::string> directory = PrivateDirectory(problem);
    if (!directory) {
        return std::nullopt;
    }
    const std::string stem = *directory + "/qlookup-" + SessionKey(session);
    RunningCopyPlace place{stem + ".lock", stem + ".socket"};
    sockaddr_un address{};
    // The length is checked here, so the reason is reported before any bind or connect.
    if (!SocketAddress(place.socketPath, address)) {
        problem = place.socketPath + " is too long for a local socket";
        return std::nullopt;
    }
    return place;
}

RunningCopySocket::RunningCopySocket(RunningCopyPlace place, int lock, int listening)
    : place_(std::move(place)), lock_(lock), listening_(listening)
{
}

std::unique_ptr<RunningCopySocket> RunningCopySocket::Claim(const RunningCopyPlace& place, std::string& problem)
{
    // O_NOFOLLOW refuses a link at the lock path. The file itself stays on disk; only the flock
    // marks the running copy.
    const int lock = open(place.lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lock < 0) {
        problem = place.lockPath + ": " + std::strerror(errno);
        return nullptr;
    }
    if (flock(lock, LOCK_EX | LOCK_NB) != 0) {
        // `problem` is left untouched here, which is how ClaimOrHandOver tells a lock held
        // elsewhere from a failure.
        close(lock); // another copy runs
        return nullptr;
    }
    // Whatever socket is there was left by a copy that is gone: the lock is ours.
    unlink(place.socketPath.c_str());
    sockaddr_un address{};
    const int listening = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listening < 0 || !SocketAddress(place.socketPath, address) ||
        bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        listen(listening, 8) != 0) {
        problem = place.socketPath + ": " + std::strerror(errno);
        if (listening >= 0) {
            close(listening);
        }
        // Closing the lock on failure releases the flock so that a later start can claim it.
        close(lock);
        return nullptr;
    }
    // The constructor is private, hence new rather than make_unique.
    return std::unique_ptr<RunningCopySocket>(new RunningCopySocket(place, lock, listening));
}

RunningCopySocket::~RunningCopySocket()
{
    // The socket goes while the lock is still held, so it is never a newer
    // copy's socket that goes.
    unlink(place_.socketPath.c_str());
    close(listening_);
    close(lock_);
}

int RunningCopySocket::AcceptFromSameUser()
{
    for (;;) {
        const int connection = accept4(listening_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (connection < 0) {
            // Both cases mean only that this attempt failed, so the next waiting connection is
            // tried. EAGAIN on the non-blocking socket returns -1.
            if (errno == EINTR || errno == ECONNABORTED) {
                continue;
            }
            return -1;
        }
        if (PeerIsSameUser(connection)) {
            return connection;
        }
        // A connection from another user is closed and the loop moves on to the next one.
        close(connection);
    }
}

CommandConnection::~CommandConnection()
{
    close(descriptor_);
}

CommandConnection::Progress CommandConnection::ReadAvailable()
{
    while (!complete_) {
        char piece[64];
        const ssize_t got = recv(descriptor_, piece, sizeof piece, MSG_DONTWAIT);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            return Progress::Waiting;
        }
        if (got <= 0) {
            return Progress::Broken;
        }
        command_.append(piece, static_cast<std::size_t>(got));
        // Example: "show\nxyz" is cut to "show" and marked complete; the bytes after the LF are
        // dropped.
        const std::size_t end = command_.find('\n');
        if (end != std::string::npos) {
            command_.resize(end);
            complete_ = true;
        } else if (command_.size() > kLongestCommand) {
            return Progress::Broken;
        }
    }
    // The LF may arrive in the same piece as a line that is too long, so the length is checked
    // again here.
    return command_.size() <= kLongestCommand ? Progress::Complete : Progress::Broken;
}

void CommandConnection::Acknowledge()
{
    // Three bytes fit any socket buffer; a peer that is gone is no matter.
    send(descriptor_, kAcknowledgement.data(), kAcknowledgement.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
}

HandOver HandCommandToRunningCopy(const RunningCopyPlace& place, std::string_view command,
                                  std::chrono::milliseconds patience)
{
    // One deadline covers the connect, the send and every read, so the whole wait stays within
    // `patience`.
    const Clock::time_point deadline = Clock::now() + patience;
    sockaddr_un address{};
    if (!SocketAddress(place.socketPath, address)) {
        return HandOver::NoListener;
    }
    const int connection = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (connection < 0) {
        return HandOver::NoListener;
    }
    HandOver result = HandOver::NoAnswer;
    const std::string line = std::string(command) + '\n';
    if (connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        result = HandOver::NoListener;
    } else if (PeerIsSameUser(connection) &&
               send(connection, line.data(), line.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(line.size())) {
        std::string answer;
        while (answer.size() < kAcknowledgement.size() && WaitReadable(connection, deadline)) {
            char piece[8];
            const ssize_t got = recv(connection, piece, sizeof piece, 0);
            if (got <= 0 && !(got < 0 && errno == EINTR)) {
                break;
            }
            // An interrupted recv gives -1, and max makes it append nothing before the loop waits
            // again.
            answer.append(piece, static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
        }
        if (answer == kAcknowledgement) {
            result = HandOver::Done;
        }
    }
    close(connection);
    return result;
}

SessionStart ClaimOrHandOver(const RunningCopyPlace& place, std::string_view command,
                             std::chrono::milliseconds patience, std::string& problem)
{
    const Clock::time_point deadline = Clock::now() + patience;
    for (;;) {
        SessionStart start;
        start.running = RunningCopySocket::Claim(place, problem);
        // A non-empty `problem` means a real failure and is returned as it is, so `problem` must
        // be empty when this is called.
        if (start.running || !problem.empty()) {
            return start;
        }
        // Only the time left is passed on, so retries never stretch the total past `patience`.
        switch (HandCommandToRunningCopy(place, command, std::chrono::milliseconds(Remaining(deadline)))) {
        case HandOver::Done:
            start.handedOver = true;
            return start;
        case HandOver::NoAnswer:
            // A copy took the connection but gave no answer, so claiming again would not help;
            // neither result is set.
            return start;
        case HandOver::NoListener:
            break;
        }
        if (Clock::now() >= deadline) {
            return start;
        }
        // The running copy takes the lock a moment before it listens, and an
        // ending one stops listening a moment before it lets go of the lock:
        // neither says when it is done, so look again shortly.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}
