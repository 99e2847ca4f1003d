// How the Qt front end starts on an X11 display.
#include "platform/qt_backend.h"

#include <QtGlobal>

#include "platform/wayland/gnome_shell_bridge.h"
#include "platform/wayland/gnome_shell_desktop.h"
#include "platform/wayland/sway_desktop.h"
#include "platform/wayland/wayland_selection_watch.h"
#include "platform/x11/x11_clipboard.h"
#include "platform/x11/x11_desktop.h"

const QtBackendFacts& BackendFacts()
{
    // The desktop services are those of X11, also inside a Wayland session.
    // The font is the CJK font the program's packages bring along.
    static const QtBackendFacts facts{"xcb", "WenQuanYi Micro Hei", "cannot reach the X11 display", "DISPLAY"};
    return facts;
}

std::string WhyDesktopIsUnreachable()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        return "no X11 display (DISPLAY is not set)";
    }
    return {};
}

namespace {

// GNOME Shell offers no data-control: where QLookup's extension runs, it
// brings the selections and the function keys. Without it, the program
// sees drags in X11 programs only, as on an X11 desktop.
void UseGnomeShellExtension(QtBackend& backend)
{
    std::unique_ptr<GnomeShellBridge> bridge = GnomeShellBridge::Start();
    if (!bridge) {
        return;
    }
    auto desktop = std::make_unique<GnomeShellDesktop>(std::move(backend.desktop), *backend.windows);
    bridge->HotkeyPressed = [keys = desktop.get()](std::string_view key) { keys->FunctionKeyPressed(key); };
    backend.windows = desktop.get();
    backend.desktop = std::move(desktop);
    backend.selections = std::move(bridge);
}

} // namespace

QtBackend StartQtBackend()
{
    QtBackend backend;
    std::unique_ptr<X11Desktop> desktop = X11Desktop::Open();
    std::unique_ptr<X11Clipboard> clipboard = X11Clipboard::Open();
    if (!desktop || !clipboard) {
        return backend;
    }
    backend.windows = desktop.get();
    backend.inputBarrier = &desktop->InjectedKeysBarrier();
    backend.desktop = std::move(desktop);
    backend.pasteSource = clipboard.get();
    backend.clipboard = std::move(clipboard);
    // In a Wayland session the window goes through XWayland, but only the
    // compositor sees drags in native Wayland programs, and only sway's own
    // bindings see keys pressed in them.
    backend.selections = WaylandSelectionWatch::Start();
    if (std::unique_ptr<SwayIpc> sway = SwayIpc::Open()) {
        backend.desktop = std::make_unique<SwayDesktop>(std::move(backend.desktop), *backend.windows, std::move(sway));
        backend.windows = static_cast<SwayDesktop*>(backend.desktop.get());
    } else if (!backend.selections && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        UseGnomeShellExtension(backend);
    }
    return backend;
}
