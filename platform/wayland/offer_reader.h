// The data of one selection offer, read from the pipe its owner writes into
// and closes, in the Qt event loop as it arrives: a slow or silent owner
// never holds the window. At most kMaximumBytes are taken.
#pragma once

#include <QSocketNotifier>

#include <cstddef>
#include <functional>
#include <string>

class OfferReader {
public:
    // Longer data is not read to its end (no keyword is that long).
    static constexpr std::size_t kMaximumBytes = std::size_t{16} << 20;

    // Takes over `readEnd`, the read end of a pipe whose write end the owner
    // got. `done` runs once, with the bytes, when the owner has closed the
    // pipe; not at all when the data is longer than kMaximumBytes or the
    // pipe fails. Needs a running QCoreApplication.
    OfferReader(int readEnd, std::function<void(std::string bytes)> done);
    // Stops reading; safe inside `done` too.
    ~OfferReader();

    OfferReader(const OfferReader&) = delete;
    OfferReader& operator=(const OfferReader&) = delete;

private:
    void ReadAvailable();
    void Stop();

    int readEnd_;
    std::function<void(std::string)> done_;
    std::string bytes_;
    // Deleted later rather than here, as a reader may end inside its signal.
    QSocketNotifier* notifier_;
};
