// The selections of a Wayland session, watched as a window-less client of
// the compositor's data-control protocol (ext-data-control-v1 where offered,
// else the wlroots one with the primary selection): the text of each new
// clipboard or primary selection, read from its owner as it arrives, for
// native and XWayland programs alike. A primary selection made in this
// program's own boxes is passed over. Nothing is ever set or emptied.
#pragma once

#include <array>
#include <memory>

#include "platform/wayland/settle_timer_watch.h"

class OfferReader;
class SelectionDevice;
class SelectionOffer;
class WaylandConnection;
struct wl_seat;

class WaylandSelectionWatch final : public SettleTimerWatch {
public:
    // Null outside a Wayland session, or when the compositor offers no
    // data-control with the primary selection. Needs a running
    // QCoreApplication.
    static std::unique_ptr<WaylandSelectionWatch> Start();
    ~WaylandSelectionWatch() override;

private:
    explicit WaylandSelectionWatch(std::unique_ptr<WaylandConnection> connection);
    bool WatchFirstSeat();
    void Offered(WatchedSelection which, std::unique_ptr<SelectionOffer> offer);
    void Read(WatchedSelection which);
    void Raise(WatchedSelection which, std::u16string_view text);

    // Per selection: its offer and the reading of its text, at most one.
    struct Watched {
        std::unique_ptr<SelectionOffer> offer;
        std::unique_ptr<OfferReader> reader;
    };
    Watched& Of(WatchedSelection which) { return watched_[static_cast<std::size_t>(which)]; }

    // Declared in this order so the protocol objects go before the connection.
    std::unique_ptr<WaylandConnection> connection_;
    wl_seat* seat_ = nullptr;
    std::unique_ptr<SelectionDevice> device_;
    std::array<Watched, 2> watched_;
};
