#include "platform/wayland/offer_reader.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

OfferReader::OfferReader(int readEnd, std::function<void(std::string bytes)> done)
    : readEnd_(readEnd), done_(std::move(done)), notifier_(new QSocketNotifier(readEnd, QSocketNotifier::Read))
{
    fcntl(readEnd_, F_SETFL, fcntl(readEnd_, F_GETFL) | O_NONBLOCK);
    QObject::connect(notifier_, &QSocketNotifier::activated, [this] { ReadAvailable(); });
}

OfferReader::~OfferReader()
{
    Stop();
}

void OfferReader::ReadAvailable()
{
    char buffer[65536];
    for (;;) {
        const ssize_t count = read(readEnd_, buffer, sizeof buffer);
        if (count > 0 && bytes_.size() + static_cast<std::size_t>(count) <= kMaximumBytes) {
            bytes_.append(buffer, static_cast<std::size_t>(count));
        } else if (count < 0 && errno == EINTR) {
            continue;
        } else if (count < 0 && errno == EAGAIN) {
            return;
        } else if (count == 0) {
            break;
        } else {
            Stop();  // too long, or the pipe failed
            return;
        }
    }
    // The owner has closed the pipe: that is all of it. `done` may end this
    // reader, so nothing of it is used afterwards.
    auto done = std::move(done_);
    std::string bytes = std::move(bytes_);
    Stop();
    done(std::move(bytes));
}

void OfferReader::Stop()
{
    if (notifier_ != nullptr) {
        notifier_->setEnabled(false);
        notifier_->deleteLater();
        notifier_ = nullptr;
    }
    if (readEnd_ >= 0) {
        close(readEnd_);
        readEnd_ = -1;
    }
    done_ = nullptr;
}
