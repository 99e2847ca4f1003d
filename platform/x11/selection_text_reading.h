// The text of a selection, read without holding the GUI thread: the
// transfer goes on in the event loop (selection_transfer.h), and the text is
// then decoded on a pool thread, or at once when it is small, since handing
// a few KB to a thread would cost more than decoding it.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "platform/x11/selection_transfer.h"

class SelectionTextReading {
public:
    enum class State { Transferring, Decoding, Done, Failed };

    // `decoded` runs on the GUI thread when decoding on the pool thread
    // ends; never after this object is gone.
    SelectionTextReading(Display* display, const ClipboardAtoms& atoms, XResourceId selection,
                         std::function<void()> decoded);
    // Does not wait for a decoding under way; its text is dropped.
    ~SelectionTextReading();

    SelectionTextReading(const SelectionTextReading&) = delete;
    SelectionTextReading& operator=(const SelectionTextReading&) = delete;

    void Handle(const _XEvent& event);
    State Progress() const;
    // An owner that has not answered for `limit` while the transfer runs.
    bool Stalled(std::chrono::milliseconds limit) const;
    // Once Done.
    std::u16string TakeText();

private:
    struct Decoding;

    void StartDecoding();

    SelectionTransfer transfer_;
    XResourceId utf8String_;
    std::function<void()> decoded_;
    std::shared_ptr<Decoding> decoding_;
    std::u16string text_;
    State state_ = State::Transferring;
};
