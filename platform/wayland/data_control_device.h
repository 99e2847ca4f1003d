// The selections of one seat as a data-control client sees them, for either
// form of the protocol (the wlroots one and its successor in the ext
// namespace have the same requests and events): each time the clipboard or
// the primary selection changes, the new offer with the mime types it
// listed, or none. Included only where the generated protocol headers are.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wayland-client.h>

#include "ext-data-control-v1-client.h"
#include "platform/selection_watch.h"
#include "wlr-data-control-unstable-v1-client.h"

// A selection's offer; destroying it destroys the protocol object.
class SelectionOffer {
public:
    virtual ~SelectionOffer() = default;
    // Asks the owner to write the data in `mimeType` to `writeEnd` (a
    // duplicate is sent; the caller closes its own).
    virtual void Receive(const std::string& mimeType, int writeEnd) = 0;

    std::vector<std::string> mimeTypes;
};

class SelectionDevice {
public:
    virtual ~SelectionDevice() = default;
    // The selection's new offer; null when it holds nothing.
    std::function<void(WatchedSelection which, std::unique_ptr<SelectionOffer> offer)> SelectionOffered;
};

// The names of one form of the protocol, from its generated header.
#define QLOOKUP_DATA_CONTROL_PROTOCOL(Name, prefix, primarySince)                                               \
    struct Name {                                                                                               \
        using Manager = prefix##_manager_v1;                                                                    \
        using Device = prefix##_device_v1;                                                                      \
        using Offer = prefix##_offer_v1;                                                                        \
        using DeviceListener = prefix##_device_v1_listener;                                                     \
        using OfferListener = prefix##_offer_v1_listener;                                                       \
        static constexpr const char* kManagerName = #prefix "_manager_v1";                                      \
        /* The first version with the primary selection. */                                                    \
        static constexpr std::uint32_t kPrimarySince = primarySince;                                            \
        static const wl_interface& ManagerInterface() { return prefix##_manager_v1_interface; }                \
        static Device* GetDevice(Manager* manager, wl_seat* seat)                                               \
        {                                                                                                       \
            return prefix##_manager_v1_get_data_device(manager, seat);                                          \
        }                                                                                                       \
        static void Listen(Device* device, const DeviceListener* listener, void* data)                         \
        {                                                                                                       \
            prefix##_device_v1_add_listener(device, listener, data);                                            \
        }                                                                                                       \
        static void Listen(Offer* offer, const OfferListener* listener, void* data)                            \
        {                                                                                                       \
            prefix##_offer_v1_add_listener(offer, listener, data);                                              \
        }                                                                                                       \
        static void Receive(Offer* offer, const char* mimeType, int fd)                                         \
        {                                                                                                       \
            prefix##_offer_v1_receive(offer, mimeType, fd);                                                     \
        }                                                                                                       \
        static void Destroy(Manager* manager) { prefix##_manager_v1_destroy(manager); }                         \
        static void Destroy(Device* device) { prefix##_device_v1_destroy(device); }                             \
        static void Destroy(Offer* offer) { prefix##_offer_v1_destroy(offer); }                                 \
    };
QLOOKUP_DATA_CONTROL_PROTOCOL(ExtDataControl, ext_data_control, 1)
QLOOKUP_DATA_CONTROL_PROTOCOL(WlrDataControl, zwlr_data_control, 2)
#undef QLOOKUP_DATA_CONTROL_PROTOCOL

template <typename Protocol>
class DataControlDevice final : public SelectionDevice {
public:
    // Takes over `manager`; `seat` must outlive the device.
    DataControlDevice(typename Protocol::Manager* manager, wl_seat* seat)
        : manager_(manager), device_(Protocol::GetDevice(manager, seat))
    {
        Protocol::Listen(device_, &kDeviceListener, this);
    }

    ~DataControlDevice() override
    {
        introduced_.clear();
        EndDevice();
        Protocol::Destroy(manager_);
    }

private:
    class Offer final : public SelectionOffer {
    public:
        explicit Offer(typename Protocol::Offer* offer) : offer_(offer) { Protocol::Listen(offer_, &kOfferListener, this); }
        ~Offer() override { Protocol::Destroy(offer_); }
        void Receive(const std::string& mimeType, int writeEnd) override
        {
            Protocol::Receive(offer_, mimeType.c_str(), writeEnd);
        }
        typename Protocol::Offer* Proxy() const { return offer_; }

    private:
        static void MimeType(void* data, typename Protocol::Offer* /*offer*/, const char* mimeType)
        {
            static_cast<Offer*>(data)->mimeTypes.emplace_back(mimeType);
        }
        static constexpr typename Protocol::OfferListener kOfferListener{&MimeType};

        typename Protocol::Offer* offer_;
    };

    // A new offer lists its mime types, then becomes one of the selections.
    static void DataOffer(void* data, typename Protocol::Device* /*device*/, typename Protocol::Offer* offer)
    {
        static_cast<DataControlDevice*>(data)->introduced_.push_back(std::make_unique<Offer>(offer));
    }
    static void Clipboard(void* data, typename Protocol::Device* /*device*/, typename Protocol::Offer* offer)
    {
        static_cast<DataControlDevice*>(data)->Offered(WatchedSelection::Clipboard, offer);
    }
    static void Primary(void* data, typename Protocol::Device* /*device*/, typename Protocol::Offer* offer)
    {
        static_cast<DataControlDevice*>(data)->Offered(WatchedSelection::Primary, offer);
    }
    // The seat went away: nothing more comes.
    static void Finished(void* data, typename Protocol::Device* /*device*/)
    {
        static_cast<DataControlDevice*>(data)->EndDevice();
    }
    static constexpr typename Protocol::DeviceListener kDeviceListener{&DataOffer, &Clipboard, &Finished, &Primary};

    void Offered(WatchedSelection which, typename Protocol::Offer* proxy)
    {
        std::unique_ptr<SelectionOffer> offer;
        const auto introduced = std::find_if(introduced_.begin(), introduced_.end(),
                                             [proxy](const std::unique_ptr<Offer>& each) { return each->Proxy() == proxy; });
        if (proxy != nullptr && introduced != introduced_.end()) {
            offer = std::move(*introduced);
            introduced_.erase(introduced);
        }
        if (SelectionOffered) {
            SelectionOffered(which, std::move(offer));
        }
    }

    void EndDevice()
    {
        if (device_ != nullptr) {
            Protocol::Destroy(device_);
            device_ = nullptr;
        }
    }

    typename Protocol::Manager* manager_;
    typename Protocol::Device* device_;
    // Offers listed but not yet a selection.
    std::vector<std::unique_ptr<Offer>> introduced_;
};
