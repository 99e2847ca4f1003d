// The polling tick of the real window against other programs on the
// clipboard: one that keeps it open for a while after a copy, and one that
// renders its copy only on request, slowly. For each, the longest tick
// (what the window spends not answering) and when the copy became the
// keyword; references of the same run: the longest tick with nothing
// changed on the clipboard, and a direct GetClipboardData of the slow owner
// on the window's thread.
#include <algorithm>
#include <cstdio>
#include <string>
#include <type_traits>
#include <utility>

#include "bench/windows/bench_support.h"
#include "platform/win32/win32_clipboard.h"
#include "platform/win32/win32_desktop.h"
#include "search_window/win32/form1_window.h"
#include "tests/support/win32/clipboard_owners.h"

namespace {

constexpr double kHoldMs = 1000;
constexpr double kRenderDelayMs = 1000;
constexpr double kTickMs = 100;
constexpr double kDeadlineMs = 20000;

void PutOnClipboard(std::u16string_view text)
{
    OpenClipboard(nullptr);
    EmptyClipboard();
    SetClipboardData(CF_UNICODETEXT, UnicodeTextBlock(text));
    CloseClipboard();
}

// The real clipboard, with the longest time one call of the tick spent in it.
class TimedClipboard final : public Clipboard {
public:
    std::u16string ReadText() override { return Timed([&] { return real_.ReadText(); }); }
    bool Clear() override { return Timed([&] { return real_.Clear(); }); }
    std::uint64_t ChangeStamp() override { return real_.ChangeStamp(); }

    double TakeLongestMs() { return std::exchange(longestMs_, 0.0); }

private:
    template <typename Call> std::invoke_result_t<Call> Timed(Call call)
    {
        const double start = NowMs();
        auto result = call();
        longestMs_ = std::max(longestMs_, NowMs() - start);
        return result;
    }

    Win32Clipboard real_;
    double longestMs_ = 0;
};

struct Ticks {
    double longestMs = 0;
    double takenMs = -1; // from the first tick; -1 when never taken
};

// Ticks every 100 ms as Timer1 does, until the keyword box holds `keyword`
// (then the copy is taken) or `forMs` have passed; `during` runs between
// ticks. A tick that takes the text includes the tick's fixed 100 ms pause,
// so the longest tick counts only the ticks before it.
template <typename During> Ticks Tick(Form1Window& form, std::u16string_view keyword, double forMs, During during)
{
    Ticks ticks;
    const double start = NowMs();
    while (NowMs() - start < forMs) {
        const double tickStart = NowMs();
        form.Form().Timer1_Timer();
        const double tickMs = NowMs() - tickStart;
        if (form.Text1.Text() == keyword) {
            ticks.takenMs = NowMs() - start;
            return ticks;
        }
        ticks.longestMs = std::max(ticks.longestMs, tickMs);
        during(NowMs() - start);
        PumpUntil([] { return false; }, std::max(0.0, kTickMs - (NowMs() - tickStart)));
    }
    return ticks;
}

void BusyCase(Form1Window& form, TimedClipboard& clipboard)
{
    PutOnClipboard(u"held copy");
    ClipboardHolder holder;
    clipboard.TakeLongestMs();
    const Ticks ticks = Tick(form, u"held copy", kDeadlineMs, [&](double elapsedMs) {
        if (elapsedMs >= kHoldMs) {
            holder.LetGo();
        }
    });
    std::printf("case=tick_clipboard_held held_ms=%.0f longest_tick_ms=%.1f longest_clipboard_call_ms=%.1f taken=%d "
                "taken_ms=%.0f\n",
                kHoldMs, ticks.longestMs, clipboard.TakeLongestMs(), ticks.takenMs >= 0 ? 1 : 0, ticks.takenMs);
}

void RenderOnRequestCase(Form1Window& form, TimedClipboard& clipboard)
{
    const std::chrono::milliseconds delay(static_cast<int>(kRenderDelayMs));
    double directMs = 0;
    {
        RendersOnRequest owner(u"direct", delay);
        const double start = NowMs();
        OpenClipboard(nullptr);
        GetClipboardData(CF_UNICODETEXT);
        CloseClipboard();
        directMs = NowMs() - start;
    }
    RendersOnRequest owner(u"rendered copy", delay);
    clipboard.TakeLongestMs();
    const Ticks ticks = Tick(form, u"rendered copy", kDeadlineMs, [](double) {});
    std::printf("case=tick_render_on_request render_delay_ms=%.0f longest_tick_ms=%.1f longest_clipboard_call_ms=%.1f "
                "taken=%d taken_ms=%.0f | reference: direct_get_clipboard_data_ms=%.0f\n",
                kRenderDelayMs, ticks.longestMs, clipboard.TakeLongestMs(), ticks.takenMs >= 0 ? 1 : 0, ticks.takenMs,
                directMs);
}

void IdleCase(Form1Window& form, TimedClipboard& clipboard)
{
    PutOnClipboard(u"");
    Tick(form, u"never", 2 * kTickMs, [](double) {}); // the change is read
    clipboard.TakeLongestMs();
    const Ticks ticks = Tick(form, u"never", 1000, [](double) {});
    std::printf("case=tick_clipboard_unchanged longest_tick_ms=%.1f longest_clipboard_call_ms=%.1f\n", ticks.longestMs,
                clipboard.TakeLongestMs());
}

} // namespace

int RunClipboardCases()
{
    Win32Desktop desktop;
    TimedClipboard clipboard;
    Form1Window form(desktop, clipboard);
    ShowWindow(form.Handle(), SW_SHOW);
    form.Timer1Running = true; // ticks are called here, not by the timer
    IdleCase(form, clipboard);
    BusyCase(form, clipboard);
    RenderOnRequestCase(form, clipboard);
    form.Timer1Running = false;
    return 0;
}
