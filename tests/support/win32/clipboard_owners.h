// Other programs on the clipboard, for the tests and benchmarks of the
// clipboard under Wine: each has a window on a thread of its own, as a
// separate program would.
#pragma once

#include <atomic>
#include <functional>
#include <future>
#include <string>
#include <string_view>
#include <thread>

#include "platform/win32/clipboard_blocks.h"
#include "platform/win_types.h"


// A window on a thread of its own, with `procedure` for its messages.
class OtherProgram {
public:
    explicit OtherProgram(WNDPROC procedure);
    ~OtherProgram();
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    // Runs `work` on the program's thread and waits for it.
    bool Do(const std::function<bool(HWND)>& work);
    // Ends the thread; the window goes with it.
    void Stop();

    HWND Window() const { return window_; }

    // The program whose window `window` is.
    template <typename Program> static Program& Of(HWND window)
    {
        return static_cast<Program&>(*reinterpret_cast<OtherProgram*>(GetWindowLongPtrW(window, GWLP_USERDATA)));
    }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    WNDPROC procedure_;
    std::thread thread_;
    HWND window_ = nullptr;
};

// Keeps the clipboard open from its creation until it lets go.
class ClipboardHolder : public OtherProgram {
public:
    ClipboardHolder();
    ~ClipboardHolder();
    // False when the clipboard could not be opened.
    bool Holding() const { return holding_; }
    void LetGo();

private:
    bool holding_ = false;
};

// Offers `text` as CF_UNICODETEXT to be rendered on request, and renders it
// when allowed, or after `patience` so that a reader that waits for it shows
// as slow rather than as a hang.
class RendersOnRequest : public OtherProgram {
public:
    RendersOnRequest(std::u16string text, std::chrono::milliseconds patience = std::chrono::seconds(10));
    ~RendersOnRequest();
    void Allow();
    // How many times the text was asked for.
    int Requests() const { return requests_; }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    std::u16string text_;
    std::chrono::milliseconds patience_;
    std::promise<void> allow_;
    std::shared_future<void> allowed_ = allow_.get_future().share();
    bool allowedOnce_ = false;
    std::atomic<int> requests_{0};
};
