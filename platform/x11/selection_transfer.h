// One reading of a selection (CLIPBOARD or PRIMARY), carried forward by the
// events of our connection as they arrive rather than waited for: the
// server time to stamp the request with, the request for the first target
// (then each next one the owner refuses: UTF8_STRING, then STRING from
// owners that predate UTF-8), and the chunks of an incremental transfer.
// Each transfer asks through a window of its own, so an owner still
// answering a transfer that was given up writes to a window that is gone,
// never into the next transfer.
#pragma once

#include <QByteArray>

#include <chrono>
#include <vector>

#include "platform/x11/x11_forward.h"

struct ClipboardAtoms {
    XResourceId clipboard = 0;
    XResourceId utf8String = 0;
    XResourceId targets = 0;
    XResourceId incremental = 0;
    XResourceId transferProperty = 0;
    XResourceId timestampProperty = 0;
};

class SelectionTransfer {
public:
    enum class State { Running, Done, Refused };

    // Starts at once: asks the server for the time. `targets` are tried in
    // turn until the owner gives one.
    SelectionTransfer(Display* display, const ClipboardAtoms& atoms, XResourceId selection,
                      std::vector<XResourceId> targets);
    ~SelectionTransfer();

    SelectionTransfer(const SelectionTransfer&) = delete;
    SelectionTransfer& operator=(const SelectionTransfer&) = delete;

    // Takes any event of the connection; those of other windows change nothing.
    void Handle(const _XEvent& event);

    State Progress() const { return state_; }
    // When the owner last answered (or the transfer started).
    std::chrono::steady_clock::time_point LastAnswer() const { return lastAnswer_; }
    // Once Done: the target the owner gave, and its value in the chunks it
    // came in (kept apart, so a large text is never copied to grow). Items
    // of 8 bits are bytes; items of 32 bits are longs, as Xlib hands them.
    XResourceId Target() const { return targets_[tried_]; }
    int ItemBits() const { return itemBits_; }
    std::vector<QByteArray> TakeChunks() { return std::move(chunks_); }

private:
    enum class Step { AwaitingTime, AwaitingAnswer, AwaitingChunk };

    void Request();
    void OnAnswer(const _XEvent& event);
    void OnChunk();
    // Our property's value, deleted as it is read (which is also how an
    // incremental sender is told to go on).
    QByteArray TakeProperty(XResourceId* type, int* itemBits);
    void Answered() { lastAnswer_ = std::chrono::steady_clock::now(); }

    Display* display_;
    ClipboardAtoms atoms_;
    XResourceId selection_;
    std::vector<XResourceId> targets_;
    std::size_t tried_ = 0;
    XResourceId window_ = 0;
    Step step_ = Step::AwaitingTime;
    State state_ = State::Running;
    unsigned long requestTime_ = 0;  // server time, in ms
    int itemBits_ = 8;
    std::vector<QByteArray> chunks_;
    std::chrono::steady_clock::time_point lastAnswer_;
};
