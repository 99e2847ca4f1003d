// How the Qt front end starts on an X11 display.
#include "platform/qt/qt_backend.h"

#include <QtGlobal>

#include "platform/wayland/wayland_desktops.h"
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
    // compositor sees drags in native Wayland programs, and only the
    // compositor's or its shell's own bindings see keys pressed in them.
    backend.selections = WaylandSelectionWatch::Start();
    UseSessionDesktop(backend);
    return backend;
}
