// The input barrier on X11: a marker sent through the connection that
// injects the keys. The server hands out what one connection's requests
// cause in the order of the requests, and XTest injects each key as its
// request is handled, so once the marker reaches the toolkit, so have the
// keys injected before it.
#pragma once

#include <QAbstractNativeEventFilter>

#include <cstdint>

#include "platform/qt/qt_backend.h"
#include "platform/x11/x11_forward.h"

class QEventLoop;

class X11InputBarrier final : public InputBarrier, private QAbstractNativeEventFilter {
public:
    // `display` is the connection the keys are injected on; it must outlive
    // the barrier.
    explicit X11InputBarrier(Display* display);
    ~X11InputBarrier() override;

    void HandleInputSentSoFar(QWidget& topLevel, std::chrono::milliseconds limit) override;
    // Keys went out on the connection: the next call waits for them. With
    // none since the last call, a turn of the event loop is enough, and the
    // polling tick sends no marker.
    void NoteKeysInjected() { keysInjected_ = true; }

private:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

    Display* display_;
    XResourceId markerType_ = 0;
    std::uint32_t markersSent_ = 0;
    std::uint32_t markersSeen_ = 0;
    QEventLoop* waiting_ = nullptr;
    bool keysInjected_ = false;
};
