// One reading of the CLIPBOARD selection as text, carried forward by the
// events of our connection as they arrive rather than waited for: the
// server time to stamp the request with, the request for UTF8_STRING (then
// STRING, from owners that predate UTF-8), and the chunks of an incremental
// transfer. Each transfer asks through a window of its own, so an owner still
// answering a transfer that was given up writes to a window that is gone,
// never into the next transfer.
#pragma once

#include <QByteArray>

#include <chrono>

#include "platform/x11/x11_forward.h"

struct ClipboardAtoms {
    XResourceId clipboard = 0;
    XResourceId utf8String = 0;
    XResourceId incremental = 0;
    XResourceId transferProperty = 0;
    XResourceId timestampProperty = 0;
};

class SelectionTransfer {
public:
    enum class State { Running, Done, Refused };

    // Starts at once: asks the server for the time.
    SelectionTransfer(Display* display, const ClipboardAtoms& atoms);
    ~SelectionTransfer();

    SelectionTransfer(const SelectionTransfer&) = delete;
    SelectionTransfer& operator=(const SelectionTransfer&) = delete;

    // Takes any event of the connection; those of other windows change nothing.
    void Handle(const _XEvent& event);

    State Progress() const { return state_; }
    // When the owner last answered (or the transfer started).
    std::chrono::steady_clock::time_point LastAnswer() const { return lastAnswer_; }
    // Once Done: the text's bytes, and whether they are Latin-1 (STRING)
    // rather than UTF-8.
    QByteArray TakeBytes() { return std::move(bytes_); }
    bool IsLatin1() const { return target_ != atoms_.utf8String; }

private:
    enum class Step { AwaitingTime, AwaitingAnswer, AwaitingChunk };

    void Request(XResourceId target);
    void OnAnswer(const _XEvent& event);
    void OnChunk();
    // Our property's value, deleted as it is read (which is also how an
    // incremental sender is told to go on).
    QByteArray TakeProperty(XResourceId* type);
    void Answered() { lastAnswer_ = std::chrono::steady_clock::now(); }

    Display* display_;
    ClipboardAtoms atoms_;
    XResourceId window_ = 0;
    Step step_ = Step::AwaitingTime;
    State state_ = State::Running;
    XResourceId target_ = 0;
    unsigned long requestTime_ = 0;  // server time, in ms
    QByteArray bytes_;
    std::chrono::steady_clock::time_point lastAnswer_;
};
