#include "platform/x11/window_control.h"

#include <QWindow>

namespace {

void SetStaysOnTop(QWidget& window, bool onTop)
{
    const Qt::WindowFlags flags = window.windowFlags().setFlag(Qt::WindowStaysOnTopHint, onTop);
    if (flags == window.windowFlags()) {
        return;
    }
    // WORKAROUND: QWidget::setWindowFlags re-creates a shown window and
    // leaves it hidden. Changing the flags of the native window instead makes
    // the platform ask the window manager for the above layer (_NET_WM_STATE)
    // on a mapped window and sets it up for the first map on an unmapped one.
    window.overrideWindowFlags(flags);
    if (QWindow* native = window.windowHandle()) {
        native->setFlags(flags);
    }
}

} // namespace

BOOL ShowTopLevel(QWidget& window, int command)
{
    const BOOL wasVisible = window.isVisible() ? 1 : 0;
    switch (command) {
    case SW_HIDE:
        window.hide();
        break;
    case SW_SHOWNA:
        window.setAttribute(Qt::WA_ShowWithoutActivating, true);
        // WORKAROUND: Qt reads the attribute only when it creates the native
        // window; a window created earlier needs the property it turns into,
        // which makes the platform tell the window manager not to focus it.
        if (QWindow* native = window.windowHandle()) {
            native->setProperty("_q_showWithoutActivating", true);
        }
        window.show();
        break;
    case SW_SHOW:
        window.setAttribute(Qt::WA_ShowWithoutActivating, false);
        if (QWindow* native = window.windowHandle()) {
            native->setProperty("_q_showWithoutActivating", false);
        }
        window.show();
        window.activateWindow();
        break;
    default:
        break;
    }
    return wasVisible;
}

BOOL PlaceTopLevel(QWidget& window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    if (insertAfter == HWND_TOPMOST) {
        SetStaysOnTop(window, true);
    } else if (insertAfter == HWND_NOTOPMOST) {
        SetStaysOnTop(window, false);
    }
    if ((flags & SWP_NOMOVE) == 0) {
        window.move(x, y);
    }
    if ((flags & SWP_NOSIZE) == 0) {
        window.resize(cx, cy);
    }
    return 1;
}
