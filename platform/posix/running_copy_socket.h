// One running copy per user and desktop session on POSIX systems. The running
// copy holds a lock file for its whole life and listens on a local (unix)
// socket beside it; a later start connects, writes one command line ("show\n")
// and waits for "ok\n". Both live in a directory only the user can enter:
// $XDG_RUNTIME_DIR, else /tmp/qlookup-<uid>. The lock is an flock(), which
// the kernel drops when its holder dies, so a crashed copy never blocks a new
// start; the new running copy replaces the socket it left behind. Each side
// checks that the other runs as the same user (SO_PEERCRED).
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// Where the running copy of one session keeps its lock and socket.
struct RunningCopyPlace {
    std::string lockPath;
    std::string socketPath;
};

// The place for this user and the desktop session named `session` (the
// display, such as ":0"; two displays are two sessions). Creates the fallback
// directory when needed. Null, with the reason in `problem`, when the
// directory is not the user's alone or the path is too long for a socket.
std::optional<RunningCopyPlace> RunningCopyPlaceFor(std::string_view session, std::string& problem);

// The running copy's side: the lock and the listening socket.
class RunningCopySocket {
public:
    // Null when another copy holds the lock (or the socket cannot be made:
    // then `problem` says why).
    static std::unique_ptr<RunningCopySocket> Claim(const RunningCopyPlace& place, std::string& problem);
    ~RunningCopySocket();
    RunningCopySocket(const RunningCopySocket&) = delete;
    RunningCopySocket& operator=(const RunningCopySocket&) = delete;

    // Readable when a later start is waiting to be accepted.
    int ListeningDescriptor() const { return listening_; }
    // A waiting connection from the same user, non-blocking, owned by the
    // caller; -1 when none is waiting. Connections of other users are closed.
    int AcceptFromSameUser();

private:
    RunningCopySocket(RunningCopyPlace place, int lock, int listening);

    RunningCopyPlace place_;
    int lock_;
    int listening_;
};

// One connection of a later start on the running copy's side: gathers its
// command line without blocking, however slowly it arrives.
class CommandConnection {
public:
    // Owns `descriptor`, a non-blocking connected socket.
    explicit CommandConnection(int descriptor) : descriptor_(descriptor) {}
    ~CommandConnection();
    CommandConnection(const CommandConnection&) = delete;
    CommandConnection& operator=(const CommandConnection&) = delete;

    int Descriptor() const { return descriptor_; }

    enum class Progress { Waiting, Complete, Broken };
    // Reads what has arrived. Complete once the line is in (Command() has it
    // without its LF); Broken when the peer went away first or sent more
    // than a command's length.
    Progress ReadAvailable();
    const std::string& Command() const { return command_; }
    // Tells the later start that its command was carried out.
    void Acknowledge();

private:
    int descriptor_;
    std::string command_;
    bool complete_ = false;
};

// A later start's side: how handing a command over went.
enum class HandOver {
    Done,       // the running copy carried it out
    NoListener, // nobody listens (no copy, or one still starting or just gone)
    NoAnswer,   // a copy took the connection but did not answer in time
};
HandOver HandCommandToRunningCopy(const RunningCopyPlace& place, std::string_view command,
                                  std::chrono::milliseconds patience);

// Becomes the running copy, or hands `command` to the copy that runs; tries
// until `patience` is up, for a running copy that is still starting (it holds
// the lock before it listens) or just ending. Exactly one of the results is
// set, unless the running copy never answered, or `problem` says why this
// copy could not listen.
struct SessionStart {
    std::unique_ptr<RunningCopySocket> running; // this copy is the running copy
    bool handedOver = false;                    // the running copy took the command
};
SessionStart ClaimOrHandOver(const RunningCopyPlace& place, std::string_view command,
                             std::chrono::milliseconds patience, std::string& problem);
