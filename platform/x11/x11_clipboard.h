// The CLIPBOARD and PRIMARY selections of the X display, read as text and
// emptied on a connection of our own. Reading never holds the window: the
// polling tick and each paste wait for the owner at most kEventWait, a
// transfer that takes longer goes on in the event loop
// (selection_transfer.h) and a large text is decoded on a pool thread
// (selection_text_reading.h); the polling's next read takes the text, a
// paste gets it handed over. Text from other applications has its LF line
// breaks made CR LF; a box's copy in this process reads back exactly as it
// was copied (exact_text_data.h).
#pragma once

#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/clipboard.h"
#include "platform/qt/qt_backend.h"
#include "platform/x11/selection_text_reading.h"
#include "platform/x11/selection_transfer.h"
#include "platform/x11/x11_connection.h"

class X11Clipboard final : public Clipboard, public BoxPasteSource {
public:
    // The longest one polling tick, paste or context menu waits for the
    // clipboard's owner.
    static constexpr std::chrono::milliseconds kEventWait{50};
    // A transfer whose owner has not answered for this long is given up:
    // the polling's next read asks afresh, a paste pastes nothing.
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

    void RequestPasteText(QClipboard::Mode mode, QObject* context, std::function<void(std::u16string)> done) override;
    void RequestOffersText(QObject* context, std::function<void(bool)> answer) override;

private:
    struct PendingPaste {
        std::unique_ptr<SelectionTextReading> reading;
        QPointer<QObject> context;
        std::function<void(std::u16string)> done;
    };
    struct PendingOffer {
        std::unique_ptr<SelectionTransfer> targets;
        QPointer<QObject> context;
        std::function<void(bool)> answer;
    };

    explicit X11Clipboard(X11Connection display);
    // Hands what has arrived to the transfers until `deadline`; true when
    // events are left over.
    bool DispatchPendingEvents(std::chrono::steady_clock::time_point deadline);
    // Goes on with the transfers until `settled` or `deadline`.
    void WaitUntil(std::chrono::steady_clock::time_point deadline, const std::function<bool()>& settled);
    std::unique_ptr<SelectionTextReading> StartReading(XResourceId selection);
    // Hands the pastes and the offer that have ended to whoever asked.
    void HandOverSettledRequests();
    void DropStalledRequests();
    bool HasPendingRequests() const;
    unsigned long ServerTime();

    X11Connection display_;
    ClipboardAtoms atoms_;
    // The polling's reading under way or finished and not yet read; at most one.
    std::unique_ptr<SelectionTextReading> polled_;
    // One paste per selection: CLIPBOARD, PRIMARY.
    std::array<PendingPaste, 2> pastes_;
    PendingOffer offer_;
    // Carries the transfers on while the event loop runs.
    std::unique_ptr<QSocketNotifier> notifier_;
    // Events read from the connection but left for the next turn.
    QTimer continuation_;
    QTimer stallCheck_;
    XResourceId timeWindow_ = 0;
    std::uint64_t lastChangeStamp_ = 0;
};
