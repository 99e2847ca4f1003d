#include "platform/wayland/wayland_desktops.h"

#include <QtGlobal>

#include "platform/wayland/gnome_shell_bridge.h"
#include "platform/wayland/gnome_shell_desktop.h"
#include "platform/wayland/kde_desktop.h"
#include "platform/wayland/sway_desktop.h"

namespace {

// Each makes `backend` that of its desktop and answers true, or leaves it as
// it was and answers false when the session is not its desktop's.
using SessionDesktop = bool (*)(QtBackend& backend);

void Use(QtBackend& backend, std::unique_ptr<ForwardingDesktop> desktop)
{
    backend.windows = desktop.get();
    backend.desktop = std::move(desktop);
}

// sway: its IPC answers where SWAYSOCK names it.
bool Sway(QtBackend& backend)
{
    std::unique_ptr<SwayIpc> sway = SwayIpc::Open();
    if (!sway) {
        return false;
    }
    Use(backend, std::make_unique<SwayDesktop>(std::move(backend.desktop), *backend.windows, std::move(sway)));
    return true;
}

// KDE Plasma on Wayland: KWin serves KDE's global shortcuts. (In an X11
// session the X11 key grabs do, and KDE's daemon is no sign of Wayland.)
bool Plasma(QtBackend& backend)
{
    if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        return false;
    }
    std::unique_ptr<KdeGlobalShortcuts> shortcuts = KdeGlobalShortcuts::Open();
    if (!shortcuts) {
        return false;
    }
    Use(backend, std::make_unique<KdeDesktop>(std::move(backend.desktop), *backend.windows, std::move(shortcuts)));
    return true;
}

// GNOME Shell offers no data-control: where QLookup's extension runs, it
// brings the selections and the function keys. Without it, the program
// sees drags in X11 programs only, as on an X11 desktop.
bool GnomeShell(QtBackend& backend)
{
    if (backend.selections || qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        return false;
    }
    std::unique_ptr<GnomeShellBridge> bridge = GnomeShellBridge::Start();
    if (!bridge) {
        return false;
    }
    auto desktop = std::make_unique<GnomeShellDesktop>(std::move(backend.desktop), *backend.windows);
    bridge->HotkeyPressed = [keys = desktop.get()](std::string_view key) { keys->FunctionKeyPressed(key); };
    Use(backend, std::move(desktop));
    backend.selections = std::move(bridge);
    return true;
}

constexpr SessionDesktop kSessionDesktops[] = {Sway, Plasma, GnomeShell};

} // namespace

void UseSessionDesktop(QtBackend& backend)
{
    for (const SessionDesktop useIfThisSession : kSessionDesktops) {
        if (useIfThisSession(backend)) {
            return;
        }
    }
}
