// The running copy's ear for later starts of the program: watches the
// listening socket and each connection in the Qt event loop, and carries out
// every command that arrives whole (Module1rejian::ObeyCopyCommand). A
// connection that sends nothing useful for a while is dropped; nothing here
// ever blocks the event loop.
#pragma once

#include <QObject>

#include <map>
#include <memory>

#include "platform/posix/running_copy_socket.h"

class QSocketNotifier;

class RunningCopyListener : public QObject {
public:
    explicit RunningCopyListener(std::unique_ptr<RunningCopySocket> socket);
    ~RunningCopyListener() override;

private:
    struct Pending;

    void AcceptWaiting();
    void ReadFrom(int descriptor);
    void Drop(int descriptor);

    std::unique_ptr<RunningCopySocket> socket_;
    std::unique_ptr<QSocketNotifier> listening_;
    std::map<int, std::unique_ptr<Pending>> pending_;
};
