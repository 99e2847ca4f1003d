/*
 * Each OtherProgram runs a message-only window on its own thread. Do hands work to that thread by
 * posting a message whose lParam points at a task, then blocks on a promise until the task has
 * run, so clipboard calls happen on the window's thread, as in another process. ClipboardHolder
 * opens the clipboard there and closes it on LetGo. RendersOnRequest offers text for delayed
 * rendering and answers WM_RENDERFORMAT after Allow or its patience. Stop posts WM_QUIT and joins
 * the thread.
 */
#include "tests/support/win32/clipboard_owners.h"

#include <algorithm>

namespace {

constexpr UINT kRunTask = WM_APP + 1;

} // namespace

OtherProgram::OtherProgram(WNDPROC procedure) : procedure_(procedure)
{
    std::promise<HWND> created;
    // The constructor blocks on created's future, so the reference to this local promise is used
    // only while the promise exists.
    thread_ = std::thread([this, &created] {
        const HWND window = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        // The user data is set before the procedure is swapped in, so Procedure can find the
        // object from the first message it sees.
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Procedure));
        created.set_value(window);
        MSG msg;
        while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
            DispatchMessageW(&msg);
        }
        // The window is destroyed on the thread that made it, once WM_QUIT ends the loop.
        DestroyWindow(window);
    });
    window_ = created.get_future().get();
}

OtherProgram::~OtherProgram() { Stop(); }

bool OtherProgram::Do(const std::function<bool(HWND)>& work)
{
    std::promise<bool> done;
    // The task lives on this stack and travels by pointer in the posted message; it stays valid
    // because Do waits for done before returning.
    const std::function<void()> task = [&] { done.set_value(work(window_)); };
    PostMessageW(window_, kRunTask, 0, reinterpret_cast<LPARAM>(&task));
    return done.get_future().get();
}

void OtherProgram::Stop()
{
    if (thread_.joinable()) {
        PostMessageW(window_, WM_QUIT, 0, 0);
        thread_.join();
    }
}

LRESULT CALLBACK OtherProgram::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kRunTask) {
        (*reinterpret_cast<const std::function<void()>*>(lParam))();
        return 0;
    }
    return Of<OtherProgram>(window).procedure_(window, message, wParam, lParam);
}

ClipboardHolder::ClipboardHolder() : OtherProgram(DefWindowProcW)
{
    // OpenClipboard runs on the holder's thread, so the clipboard stays with that thread until
    // CloseClipboard runs there.
    holding_ = Do([](HWND window) { return OpenClipboard(window) != FALSE; });
}

ClipboardHolder::~ClipboardHolder() { LetGo(); }

void ClipboardHolder::LetGo()
{
    if (holding_) {
        holding_ = false;
        Do([](HWND) { return CloseClipboard() != FALSE; });
    }
}

RendersOnRequest::RendersOnRequest(std::u16string text, std::chrono::milliseconds patience)
    : OtherProgram(Procedure), text_(std::move(text)), patience_(patience)
{
    Do([](HWND window) {
        if (OpenClipboard(window) == FALSE) {
            return false;
        }
        EmptyClipboard();
        // A null handle announces CF_UNICODETEXT for delayed rendering, so the system sends
        // WM_RENDERFORMAT when a reader asks for it.
        SetClipboardData(CF_UNICODETEXT, nullptr);
        return CloseClipboard() != FALSE;
    });
}

RendersOnRequest::~RendersOnRequest()
{
    // Allowing first releases any WM_RENDERFORMAT still waiting, so the thread can reach WM_QUIT
    // and Stop's join returns.
    Allow();
    Stop();
}

void RendersOnRequest::Allow()
{
    if (!allowedOnce_) {
        allowedOnce_ = true;
        allow_.set_value();
    }
}

LRESULT CALLBACK RendersOnRequest::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_RENDERFORMAT && wParam == CF_UNICODETEXT) {
        auto& self = Of<RendersOnRequest>(window);
        ++self.requests_;
        // Waits until Allow is called or patience_ passes, then renders either way.
        self.allowed_.wait_for(self.patience_);
        SetClipboardData(CF_UNICODETEXT, UnicodeTextBlock(self.text_));
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}
