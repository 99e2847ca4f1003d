// The CLIPBOARD selection of the X display, read as text and emptied on a
// connection of our own. Reading never holds the window: a polling tick
// waits for the owner at most kTickWait in all, a transfer that takes
// longer goes on in the event loop (selection_transfer.h), and the first
// read after it is complete takes its text. Text from other applications
// has their LF line breaks made CR LF; text this process copied reads back
// exactly as it was copied.
#pragma once

#include <QSocketNotifier>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <memory>

#include "platform/clipboard.h"
#include "platform/x11/selection_transfer.h"
#include "platform/x11/x11_connection.h"

class X11Clipboard final : public Clipboard {
public:
    // The longest one read waits for the clipboard's owner.
    static constexpr std::chrono::milliseconds kTickWait{50};
    // A transfer whose owner has not answered for this long is given up, so
    // that the next read asks afresh.
    static constexpr std::chrono::milliseconds kStallLimit{2000};

    // Null when the display cannot be opened. Needs a running QCoreApplication.
    static std::unique_ptr<X11Clipboard> Open();
    ~X11Clipboard() override;

    std::u16string ReadText() override;
    // Takes the selection from any owner with a fresh server time, which the
    // server cannot refuse: fails only when the display is gone.
    bool Clear() override;
    // The core protocol tells no one when another client takes the selection,
    // so while the display is there every stamp differs (it may have
    // changed); with the display gone nothing changes any more.
    std::uint64_t ChangeStamp() override;

private:
    explicit X11Clipboard(X11Connection display);
    // Hands what has arrived to the transfer until `deadline`; true when
    // events are left over.
    bool DispatchPendingEvents(std::chrono::steady_clock::time_point deadline);
    // Waits for the transfer until it ends or `deadline` passes.
    void WaitForTransfer(std::chrono::steady_clock::time_point deadline);
    std::u16string TakeTransferredText();
    unsigned long ServerTime();

    X11Connection display_;
    ClipboardAtoms atoms_;
    // The transfer under way or finished and not yet read; at most one.
    std::unique_ptr<SelectionTransfer> transfer_;
    // Carries the transfer on while the event loop runs.
    std::unique_ptr<QSocketNotifier> notifier_;
    // Events read from the connection but left for the next turn.
    QTimer continuation_;
    XResourceId timeWindow_ = 0;
    std::uint64_t lastChangeStamp_ = 0;
};
