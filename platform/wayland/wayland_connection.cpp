#include "platform/wayland/wayland_connection.h"

#include <QtGlobal>

#include <cerrno>

#include <wayland-client.h>

namespace {

void AddGlobal(void* data, wl_registry* /*registry*/, std::uint32_t name, const char* interface,
               std::uint32_t version)
{
    auto* globals = static_cast<std::vector<WaylandConnection::Global>*>(data);
    globals->push_back({name, interface, version});
}

// A seat or a manager that goes away takes its objects with it; the
// compositor ends those itself (a data-control device gets `finished`).
void RemoveGlobal(void* /*data*/, wl_registry* /*registry*/, std::uint32_t /*name*/) {}

constexpr wl_registry_listener kRegistryListener{AddGlobal, RemoveGlobal};

} // namespace

std::unique_ptr<WaylandConnection> WaylandConnection::Open()
{
    // Without WAYLAND_DISPLAY libwayland would try "wayland-0", which may be
    // another session's compositor.
    if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        return nullptr;
    }
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) {
        return nullptr;
    }
    wl_registry* registry = wl_display_get_registry(display);
    std::unique_ptr<WaylandConnection> connection(new WaylandConnection(display, registry));
    wl_registry_add_listener(registry, &kRegistryListener, &connection->globals_);
    if (wl_display_roundtrip(display) < 0) {
        return nullptr;
    }
    return connection;
}

WaylandConnection::WaylandConnection(wl_display* display, wl_registry* registry)
    : display_(display), registry_(registry)
{
}

WaylandConnection::~WaylandConnection()
{
    notifier_.reset();
    wl_registry_destroy(registry_);
    wl_display_disconnect(display_);
}

const WaylandConnection::Global* WaylandConnection::Find(std::string_view interface) const
{
    for (const Global& global : globals_) {
        if (global.interface == interface) {
            return &global;
        }
    }
    return nullptr;
}

void* WaylandConnection::Bind(const Global& global, const wl_interface& interface, std::uint32_t version)
{
    return wl_registry_bind(registry_, global.name, &interface, version);
}

void WaylandConnection::StartDispatching()
{
    notifier_ = std::make_unique<QSocketNotifier>(wl_display_get_fd(display_), QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { ReadAndDispatch(); });
    // Events that came with the last round trip are queued already.
    if (wl_display_dispatch_pending(display_) < 0) {
        Break();
        return;
    }
    Flush();
}

// The socket is readable, so reading does not block. When events are queued
// already, prepare_read refuses and they are dispatched first; the notifier
// fires again for what is still unread.
void WaylandConnection::ReadAndDispatch()
{
    if (wl_display_prepare_read(display_) == 0 && wl_display_read_events(display_) < 0) {
        Break();
        return;
    }
    if (wl_display_dispatch_pending(display_) < 0) {
        Break();
        return;
    }
    Flush();
}

// A flush that finds the socket full (EAGAIN) leaves the rest in
// libwayland's buffer until the next flush. The requests here are a few
// small ones per selection change, far below the socket's buffer, so no
// writability notifier is kept for that case.
void WaylandConnection::Flush()
{
    if (!broken_ && wl_display_flush(display_) < 0 && errno != EAGAIN) {
        Break();
    }
}

void WaylandConnection::Break()
{
    broken_ = true;
    if (notifier_) {
        notifier_->setEnabled(false);
    }
}
