// The results box on a bank of 1,000,000 lines under Wine: from Search with
// the common keyword to its 150,000 result lines painted in the box, against
// the search alone in the same run. The bank is held by this harness in
// place of the bank box, whose EDIT control would take minutes to hold it;
// Form1's search and the results box are the program's own.
#include <cstdio>
#include <string>

#include "bench/banks/bank_generator.h"
#include "bench/windows/bench_support.h"
#include "platform/win32/win32_clipboard.h"
#include "platform/win32/win32_desktop.h"
#include "search_window/form1.h"
#include "search_window/form1_controls.h"
#include "search_window/form1_layout.h"
#include "search_window/search/search_bank.h"
#include "search_window/twips.h"
#include "search_window/win32/exact_text_view.h"
#include "search_window/win32/window_font.h"

namespace {

constexpr double kDeadlineMs = 120000;
// Fixed at 96 so that the twips scale and the font size below come from this constant rather than
// from the machine's setting.
constexpr UINT kDotsPerInch = 96;

// Form1's view of a window with the results box alone.
class ResultsBoxControls final : public Form1Controls {
public:
    // Keeps a reference to the results view, so the view must outlive this object. In
    // RunResultsBoxCases both are locals and the view is declared first.
    ResultsBoxControls(HWND window, ExactTextView& results) : window_(window), results_(results) {}

    // The keyword and the bank are plain strings held here, so Form1 reads them without any EDIT
    // control; only Text4 reaches a real control.
    std::u16string keyword;
    std::u16string bank;
    // Set by ScheduleSearchSlice instead of posting a message. The harness loop clears it and
    // calls ContinueSearch, so a search split into slices runs to its end synchronously.
    bool slicePending = false;

    std::u16string_view Text1() const override { return keyword; }
    void SetText1(std::u16string text) override { keyword = std::move(text); }
    std::u16string_view Text4() const override { return results_.Text(); }
    void SetText4(std::u16string text) override { results_.SetText(std::move(text)); }
    // This overload hands the view the line index together with the text.
    void SetText4(std::u16string text, LineIndex lines) override { results_.SetText(std::move(text), std::move(lines)); }
    std::u16string_view Text5() const override { return bank; }
    void SetText5(std::u16string text) override { bank = std::move(text); }
    using Form1Controls::SetText5;
    // The change count is the results view's, since that view is the only real control here.
    std::uint64_t TextChangeCount() const override { return results_.ChangeCount(); }
    // Drop mode, read progress, posting to the GUI thread and the timer do nothing here, and the
    // timer always reports itself stopped.
    void SetText5ManualDropMode(bool) override {}
    void ShowText5ReadProgress(std::optional<int>) override {}
    void PostToGuiThread(std::function<void()>) override {}
    void StartTimer1() override {}
    void StopTimer1() override {}
    bool Timer1Running() const override { return false; }
    void ScheduleSearchSlice() override { slicePending = true; }
    void HandlePendingInput() override {}
    HWND WindowHandle() const override { return window_; }

private:
    HWND window_;
    ExactTextView& results_;
};

} // namespace

int RunResultsBoxCases(int lines)
{
    // The same scale on both axes turns Form1Layout's twips sizes into pixels at 96 DPI.
    const TwipsScale scale{static_cast<double>(kDotsPerInch), static_cast<double>(kDotsPerInch)};
    // The window is made 40 pixels wider and 60 pixels taller than the results box it holds.
    const HWND window = CreateWindowExW(0, L"STATIC", L"results box", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                        scale.X(Form1Layout::kText4.width) + 40,
                                        scale.Y(Form1Layout::kText4.height) + 60, nullptr, nullptr,
                                        GetModuleHandleW(nullptr), nullptr);
    ExactTextView results;
    results.Create(window, 4, WS_CHILD | WS_VISIBLE | WS_VSCROLL, WS_EX_CLIENTEDGE);
    const HFONT font = CreateWindowFont(ChineseFontFamily(), kDotsPerInch);
    // TRUE asks the control to redraw with the new font.
    SendMessageW(results.Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    MoveWindow(results.Handle(), 0, 0, scale.X(Form1Layout::kText4.width), scale.Y(Form1Layout::kText4.height), TRUE);

    Win32Desktop desktop;
    Win32Clipboard clipboard;
    ResultsBoxControls controls(window, results);
    Form1 form(desktop, clipboard, controls);
    // The bank is written straight into the field after Form1 is built, so no SetText5 path runs
    // for it.
    controls.bank = GenerateBank(lines);
    controls.keyword = kCommonKeyword;
    // A 200 ms pump lets the window show and finish its first paint before timing starts.
    PumpUntil([] { return false; }, 200);

    const double start = NowMs();
    // The timed span starts at Command1_Click and ends after a synchronous repaint. It covers the
    // search, setting the results text and painting it.
    form.Command1_Click();
    // Each slice may schedule another, and the loop keeps going until none is pending.
    while (controls.slicePending) {
        controls.slicePending = false;
        form.ContinueSearch();
    }
    RedrawWindow(results.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const double searchToPaintedMs = NowMs() - start;
    const std::size_t shown = results.Text().size();

    const double searchStart = NowMs();
    // The reference searches the same bank for the same keyword directly, and ok=1 needs its
    // output to equal the box's text.
    const std::u16string found = SearchBankText(kCommonKeyword, controls.bank);
    const double searchMs = NowMs() - searchStart;
    std::printf("case=search_to_painted lines=%d results_chars=%zu ms=%.0f ok=%d | reference: search_ms=%.0f "
                "(ratio %.2f)\n",
                lines, shown, searchToPaintedMs, shown == found.size() && results.Text() == found ? 1 : 0, searchMs,
                searchToPaintedMs / searchMs);
    // The window, and with it the control using the font, is destroyed before the font is deleted.
    DestroyWindow(window);
    DeleteObject(font);
    return 0;
}
