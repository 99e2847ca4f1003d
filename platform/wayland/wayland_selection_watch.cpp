#include "platform/wayland/wayland_selection_watch.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

#include "platform/qt/process_data_mark.h"
#include "platform/wayland/data_control_device.h"
#include "platform/wayland/offer_reader.h"
#include "platform/wayland/selection_text.h"
#include "platform/wayland/wayland_connection.h"

namespace {

// The device of the first form of the protocol that the compositor offers
// with the primary selection, or null.
template <typename Protocol>
std::unique_ptr<SelectionDevice> DeviceOf(WaylandConnection& connection, wl_seat* seat)
{
    const WaylandConnection::Global* manager = connection.Find(Protocol::kManagerName);
    if (manager == nullptr || manager->version < Protocol::kPrimarySince) {
        return nullptr;
    }
    auto* proxy = static_cast<typename Protocol::Manager*>(
        connection.Bind(*manager, Protocol::ManagerInterface(), Protocol::kPrimarySince));
    return std::make_unique<DataControlDevice<Protocol>>(proxy, seat);
}

// Text selected in this program's own boxes: the offer carries this
// process's mark whichever way it came (directly, or from the window's X11
// selection through XWayland). The mark rides with the offer itself, so
// what the selection held a moment before or after cannot be mistaken for it.
bool SelectedHere(WatchedSelection which, const SelectionOffer* offer)
{
    return which == WatchedSelection::Primary && offer != nullptr &&
           std::ranges::find(offer->mimeTypes, ThisProcessMimeType()) != offer->mimeTypes.end();
}

} // namespace

std::unique_ptr<WaylandSelectionWatch> WaylandSelectionWatch::Start()
{
    std::unique_ptr<WaylandConnection> connection = WaylandConnection::Open();
    if (!connection) {
        return nullptr;
    }
    std::unique_ptr<WaylandSelectionWatch> watch(new WaylandSelectionWatch(std::move(connection)));
    if (!watch->WatchFirstSeat()) {
        return nullptr;
    }
    watch->connection_->StartDispatching();
    return watch;
}

WaylandSelectionWatch::WaylandSelectionWatch(std::unique_ptr<WaylandConnection> connection)
    : connection_(std::move(connection))
{
}

WaylandSelectionWatch::~WaylandSelectionWatch()
{
    watched_ = {};
    device_.reset();
    if (seat_ != nullptr) {
        wl_seat_destroy(seat_);
    }
}

bool WaylandSelectionWatch::WatchFirstSeat()
{
    const WaylandConnection::Global* seat = connection_->Find(wl_seat_interface.name);
    if (seat == nullptr) {
        return false;
    }
    seat_ = static_cast<wl_seat*>(connection_->Bind(*seat, wl_seat_interface, 1));
    device_ = DeviceOf<ExtDataControl>(*connection_, seat_);
    if (!device_) {
        device_ = DeviceOf<WlrDataControl>(*connection_, seat_);
    }
    if (!device_) {
        return false;
    }
    device_->SelectionOffered = [this](WatchedSelection which, std::unique_ptr<SelectionOffer> offer) {
        Offered(which, std::move(offer));
    };
    return true;
}

// A new offer makes the reading of the one before pointless. Text selected
// in the program's own boxes is no smear and is not even read; copied to the
// clipboard, it is taken as any copy is.
void WaylandSelectionWatch::Offered(WatchedSelection which, std::unique_ptr<SelectionOffer> offer)
{
    Watched& watched = Of(which);
    watched.reader.reset();
    if (SelectedHere(which, offer.get())) {
        watched.offer.reset();
        return;
    }
    watched.offer = std::move(offer);
    Read(which);
}

void WaylandSelectionWatch::Read(WatchedSelection which)
{
    Watched& watched = Of(which);
    const std::optional<SelectionTextType> type =
        watched.offer ? ChooseTextType(watched.offer->mimeTypes) : std::nullopt;
    int pipeEnds[2];
    if (!type || pipe2(pipeEnds, O_CLOEXEC) != 0) {
        Raise(which, {});
        return;
    }
    watched.offer->Receive(type->mimeType, pipeEnds[1]);
    close(pipeEnds[1]);
    connection_->Flush();
    watched.reader = std::make_unique<OfferReader>(
        pipeEnds[0], [this, which, encoding = type->encoding](std::string bytes) {
            Raise(which, DecodeSelectionText(bytes, encoding));
        });
}

void WaylandSelectionWatch::Raise(WatchedSelection which, std::u16string_view text)
{
    if (SelectionChanged) {
        SelectionChanged(which, text);
    }
}
