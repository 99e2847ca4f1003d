// One connection to the session's Wayland compositor, owned here: opened
// from WAYLAND_DISPLAY, its globals listed once, and from StartDispatching
// on its events read and dispatched in the Qt event loop whenever its socket
// is readable (a QSocketNotifier: no thread, no polling timer).
#pragma once

#include <QSocketNotifier>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct wl_display;
struct wl_interface;
struct wl_registry;

class WaylandConnection {
public:
    struct Global {
        std::uint32_t name = 0;
        std::string interface;
        std::uint32_t version = 0;
    };

    // Null when WAYLAND_DISPLAY is not set or no compositor answers there.
    // Waits for the compositor's list of globals: a local round trip, once.
    static std::unique_ptr<WaylandConnection> Open();
    ~WaylandConnection();

    WaylandConnection(const WaylandConnection&) = delete;
    WaylandConnection& operator=(const WaylandConnection&) = delete;

    // The first global of that interface, or null.
    const Global* Find(std::string_view interface) const;
    // A proxy for the global at `version`, which must not pass the global's.
    void* Bind(const Global& global, const wl_interface& interface, std::uint32_t version);

    // Needs a running QCoreApplication.
    void StartDispatching();
    // Sends the requests made since the last turn.
    void Flush();
    // The compositor closed the connection or reported an error: nothing
    // more is read or sent.
    bool Broken() const { return broken_; }

private:
    WaylandConnection(wl_display* display, wl_registry* registry);
    void ReadAndDispatch();
    void Break();

    wl_display* display_;
    wl_registry* registry_;
    std::vector<Global> globals_;
    std::unique_ptr<QSocketNotifier> notifier_;
    bool broken_ = false;
};
