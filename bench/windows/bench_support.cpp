#include "bench/windows/bench_support.h"

double NowMs()
{
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double, std::milli>(Clock::now().time_since_epoch()).count();
}

double ProcessCpuMs()
{
    FILETIME creation{}, exit{}, kernel{}, user{};
    GetProcessTimes(GetCurrentProcess(), &creation, &exit, &kernel, &user);
    const auto ticks = [](const FILETIME& time) {
        return (static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    };
    return static_cast<double>(ticks(kernel) + ticks(user)) / 10000.0;  // 100 ns units
}

bool PumpUntil(const std::function<bool()>& condition, double deadlineMs)
{
    const double end = NowMs() + deadlineMs;
    while (!condition()) {
        if (NowMs() > end) {
            return false;
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        MSG msg{};
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    return true;
}

BareEdit::BareEdit(HFONT font)
{
    window_ = CreateWindowExW(0, L"STATIC", L"reference", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 300, 300, nullptr,
                              nullptr, GetModuleHandleW(nullptr), nullptr);
    edit_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                            WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL, 0, 0, 193, 193,
                            window_, nullptr, GetModuleHandleW(nullptr), nullptr);
    SendMessageW(edit_, EM_SETLIMITTEXT, 0, 0);
    SendMessageW(edit_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

BareEdit::~BareEdit()
{
    DestroyWindow(window_);
}

double BareEdit::SetAndPaintMs(const std::u16string& text)
{
    const double start = NowMs();
    SetWindowTextW(edit_, reinterpret_cast<const wchar_t*>(text.c_str()));
    RedrawWindow(edit_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const double done = NowMs() - start;
    SetWindowTextW(edit_, L"");
    return done;
}
