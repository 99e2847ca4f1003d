/*
 * Takes the running copy's listening socket and accepts each waiting connection as a Pending, kept
 * in `pending_` by descriptor, with a read notifier and a single-shot timer. ReadFrom reads what
 * has come; a complete command with a known name is obeyed and acknowledged. A complete, broken or
 * unknown command, or the timer running out, ends in Drop, which removes the connection at once
 * but deletes it only on a later turn of the event loop.
 */
#include "search_window/qt/running_copy_listener.h"

#include <QSocketNotifier>
#include <QTimer>

#include "search_window/hotkeys.h"

namespace {

// A later start writes its command right after connecting.
constexpr int kPatienceMs = 5000;

} // namespace

struct RunningCopyListener::Pending {
    explicit Pending(int descriptor) : connection(descriptor), readable(descriptor, QSocketNotifier::Read) {}
    CommandConnection connection;
    QSocketNotifier readable;
    QTimer patience;
};

RunningCopyListener::RunningCopyListener(std::unique_ptr<RunningCopySocket> socket) : socket_(std::move(socket))
{
    listening_ = std::make_unique<QSocketNotifier>(socket_->ListeningDescriptor(), QSocketNotifier::Read);
    connect(listening_.get(), &QSocketNotifier::activated, this, &RunningCopyListener::AcceptWaiting);
}

// The notifiers go before the descriptors they watch.
RunningCopyListener::~RunningCopyListener()
{
    pending_.clear();
    listening_.reset();
}

void RunningCopyListener::AcceptWaiting()
{
    // Accepts until AcceptFromSameUser gives a negative descriptor, so one activation takes every
    // connection waiting.
    for (int descriptor = socket_->AcceptFromSameUser(); descriptor >= 0;
         descriptor = socket_->AcceptFromSameUser()) {
        auto pending = std::make_unique<Pending>(descriptor);
        connect(&pending->readable, &QSocketNotifier::activated, this, [this, descriptor] { ReadFrom(descriptor); });
        pending->patience.setSingleShot(true);
        connect(&pending->patience, &QTimer::timeout, this, [this, descriptor] { Drop(descriptor); });
        pending->patience.start(kPatienceMs);
        pending_[descriptor] = std::move(pending);
        // A command already there is read at once, without waiting for the notifier.
        ReadFrom(descriptor);
    }
}

void RunningCopyListener::ReadFrom(int descriptor)
{
    const auto found = pending_.find(descriptor);
    if (found == pending_.end()) {
        return;
    }
    CommandConnection& connection = found->second->connection;
    switch (connection.ReadAvailable()) {
    case CommandConnection::Progress::Waiting:
        return;
    case CommandConnection::Progress::Complete:
        // An unknown command name is neither obeyed nor acknowledged.
        if (const std::optional<CopyCommand> command = CopyCommandNamed(connection.Command())) {
            Module1rejian::ObeyCopyCommand(*command);
            connection.Acknowledge();
        }
        break;
    case CommandConnection::Progress::Broken:
        break;
    }
    Drop(descriptor);
}

void RunningCopyListener::Drop(int descriptor)
{
    // Called from the connection's own notifier or timer: they go once
    // control is back in the event loop.
    const auto found = pending_.find(descriptor);
    if (found == pending_.end()) {
        return;
    }
    // Out of the map at once, so a later ReadFrom or Drop for this descriptor finds nothing;
    // disabled and stopped so neither notifier nor timer fires again before the deletion.
    Pending* pending = found->second.release();
    pending_.erase(found);
    pending->readable.setEnabled(false);
    pending->patience.stop();
    QTimer::singleShot(0, this, [pending] { delete pending; });
}
