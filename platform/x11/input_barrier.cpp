#include "platform/x11/input_barrier.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include <xcb/xcb.h>
#include <X11/Xlib.h>

#include "platform/x11/x11_error_trap.h"

X11InputBarrier::X11InputBarrier(Display* display) : display_(display)
{
    if (!ConnectionBroken(display_)) {
        markerType_ = XInternAtom(display_, "_QLOOKUP_INPUT_BARRIER", False);
    }
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11InputBarrier::~X11InputBarrier()
{
    if (QCoreApplication* application = QCoreApplication::instance()) {
        application->removeNativeEventFilter(this);
    }
}

void X11InputBarrier::HandleInputSentSoFar(QWidget& topLevel, std::chrono::milliseconds limit)
{
    if (keysInjected_ && markerType_ != 0 && !ConnectionBroken(display_)) {
        keysInjected_ = false;
        XClientMessageEvent marker{};
        marker.type = ClientMessage;
        marker.window = topLevel.winId();
        marker.message_type = markerType_;
        marker.format = 32;
        marker.data.l[0] = static_cast<long>(++markersSent_);
        XSendEvent(display_, marker.window, False, NoEventMask, reinterpret_cast<XEvent*>(&marker));
        XFlush(display_);
        QEventLoop loop;
        waiting_ = &loop;
        QTimer::singleShot(limit, &loop, &QEventLoop::quit);
        if (markersSeen_ < markersSent_) {
            loop.exec();
        }
        waiting_ = nullptr;
    }
    // The input that came before the marker may still be queued for the
    // widgets.
    QCoreApplication::processEvents();
}

bool X11InputBarrier::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t") {
        return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7F) != XCB_CLIENT_MESSAGE) {
        return false;
    }
    const auto* marker = reinterpret_cast<const xcb_client_message_event_t*>(event);
    if (markerType_ == 0 || marker->type != markerType_ || marker->format != 32) {
        return false;
    }
    markersSeen_ = marker->data.data32[0];
    if (waiting_ != nullptr && markersSeen_ >= markersSent_) {
        waiting_->quit();
    }
    return true;
}
