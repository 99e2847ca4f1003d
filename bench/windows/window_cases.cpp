// The search window with the real backend under Wine, on the bank file
// written by `bench_windows bank-file` (1,000,000 lines in the benchmark):
// the file dropped on the bank box until the box has painted it, one key
// typed at the start of that bank until painted, and Search with the common
// keyword until the results are painted; then one polling tick with the
// common keyword on a bank of 100,000 lines. Each against references of the
// same run: the program's own read and decode of the file (ReadBankFile),
// the same key in a bank of 10 lines, and the search alone.
#include <cstdio>
#include <string>
#include <vector>

#include "bench/banks/bank_generator.h"
#include "bench/windows/bank_box_runs.h"
#include "bench/windows/bank_file.h"
#include "bench/windows/bench_support.h"
#include "platform/win32/win32_clipboard.h"
#include "platform/win32/win32_desktop.h"
#include "search_window/search/search_bank.h"
#include "search_window/win32/form1_window.h"
#include "tests/support/win32/clipboard_owners.h"
#include "tests/support/win32/dropped_files.h"

namespace {

constexpr double kDeadlineMs = 600000;
constexpr int kDrops = 3;
constexpr int kKeys = 7;
constexpr int kSearches = 3;
constexpr double kMb = 1 << 20;

void PutOnClipboard(const std::u16string& text)
{
    OpenClipboard(nullptr);
    EmptyClipboard();
    SetClipboardData(CF_UNICODETEXT, UnicodeTextBlock(text));
    CloseClipboard();
}

std::size_t LineCount(std::u16string_view text)
{
    std::size_t lines = 0;
    for (const char16_t unit : text) {
        lines += unit == u'\n' ? 1 : 0;
    }
    return lines + (text.empty() || text.back() == u'\n' ? 0 : 1);
}

void PaintNow(HWND box)
{
    RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

// The file dropped on the bank box until the box holds its text and has
// painted it, each time into the emptied box. Prints the times and memory
// once the reference is read; returns false when a drop did not come in.
bool DropCase(Form1Window& form, const std::u16string& path)
{
    const BankBoxRuns drops = TimeIntoEmptiedBankBox(
        form, kDrops,
        [&] { PostMessageW(form.Text5.Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop({path})), 0); },
        [&] { return !form.Form().BankFileReadsPending(); }, kDeadlineMs);
    const UntilPainted& runs = drops.times;
    const ReadReference reference = ReadFileReference(path);
    const bool shown = runs.cameIn && form.Text5.Text() == reference.text;
    const double bankMb = static_cast<double>(reference.text.size() * sizeof(char16_t)) / kMb;
    std::printf("case=drop_to_painted lines=%zu chars=%zu ms=%.0f first_ms=%.0f text_in_ms=%.0f paint_ms=%.1f "
                "ok=%d | reference: read_bank_file_ms=%.0f ratio=%.2f goal_ratio=3\n",
                LineCount(reference.text), reference.text.size(), Median(runs.totalMs), runs.totalMs.front(),
                Median(runs.textInMs), Median(runs.paintMs), shown ? 1 : 0, reference.ms,
                Median(runs.totalMs) / reference.ms);
    PrintPeakMemory("drop", drops, bankMb);
    return runs.cameIn;
}

// Keys typed one after the other into the bank box from the start of its
// text, each timed until the box has painted: the whole, and the paint alone.
struct TypedKeys {
    std::vector<double> totalMs;
    std::vector<double> paintMs;
};

TypedKeys TypeKeys(Form1Window& form, int keys, bool& typed)
{
    SetFocus(form.Text5.Handle());
    SendMessageW(form.Text5.Handle(), EM_SETSEL, 0, 0);
    PumpUntil([] { return false; }, 100);
    TypedKeys times;
    for (int key = 0; key < keys; ++key) {
        const std::uint64_t count = form.Text5.ChangeCount();
        const double start = NowMs();
        SendMessageW(form.Text5.Handle(), WM_CHAR, L'x', 1);
        const double typedAt = NowMs();
        RedrawWindow(form.Text5.Handle(), nullptr, nullptr, RDW_UPDATENOW);
        const double painted = NowMs();
        times.totalMs.push_back(painted - start);
        times.paintMs.push_back(painted - typedAt);
        typed = typed && form.Text5.ChangeCount() != count && form.Text5.Text()[static_cast<std::size_t>(key)] == u'x';
    }
    return times;
}

void TypedKeyCase(Form1Window& form)
{
    bool typed = true;
    const std::size_t lines = LineCount(form.Text5.Text());
    const TypedKeys large = TypeKeys(form, kKeys, typed);
    const std::u16string bank = std::u16string(form.Text5.Text());
    form.Text5.SetText(GenerateBank(10));
    const TypedKeys small = TypeKeys(form, kKeys, typed);
    form.Text5.SetText(bank);
    std::printf("case=typed_key_at_start lines=%zu keys=%d median_ms=%.2f worst_ms=%.2f paint_median_ms=%.2f ok=%d | "
                "reference: 10_lines_median_ms=%.2f worst_ms=%.2f paint_median_ms=%.2f goal_ms=16\n",
                lines, kKeys, Median(large.totalMs), Largest(large.totalMs), Median(large.paintMs), typed ? 1 : 0,
                Median(small.totalMs), Largest(small.totalMs), Median(small.paintMs));
}

// Search with the common keyword, from the click to the results painted;
// the results box is emptied before each, so that every search shows its
// result anew.
void SearchCase(Form1Window& form)
{
    form.Text1.SetText(kCommonKeyword);
    UntilPainted runs;
    for (int run = 0; run < kSearches; ++run) {
        form.Text4.SetText(u"");
        TimeUntilPainted(
            runs, form.Text4.Handle(), [&] { form.Form().Command1_Click(); },
            [&] { return !form.Form().SearchUnderWay(); }, kDeadlineMs);
    }
    std::vector<double> references;
    std::u16string found;
    for (int run = 0; run < kSearches; ++run) {
        found.clear();
        found.shrink_to_fit();
        const double start = NowMs();
        found = SearchBankText(kCommonKeyword, form.Text5.Text());
        references.push_back(NowMs() - start);
    }
    std::printf("case=search_to_painted lines=%zu results_chars=%zu ms=%.0f search_done_ms=%.0f paint_ms=%.1f "
                "ok=%d | reference: search_bank_ms=%.1f ratio=%.2f goal_ratio=2\n",
                LineCount(form.Text5.Text()), found.size(), Median(runs.totalMs), Median(runs.textInMs),
                Median(runs.paintMs), runs.cameIn && form.Text4.Text() == found ? 1 : 0, Median(references),
                Median(runs.totalMs) / Median(references));
}

void TickCase(Form1Window& form, int lines)
{
    form.Text5.SetText(GenerateBank(lines));
    form.Timer1Running = true;  // ticks are called here, not by the timer

    // The tick after a smear: the copied keyword comes off the clipboard
    // (with the tick's fixed 100 ms pause before the clipboard is emptied).
    // The clipboard is read on a thread of its own; a read that is not over
    // within the tick's wait leaves the text to the next tick.
    form.Text1.SetText(u"no such line");
    PutOnClipboard(kCommonKeyword);
    double start = NowMs();
    int ticks = 0;
    while (form.Text1.Text() != kCommonKeyword && ticks < 50) {
        form.Form().Timer1_Timer();
        ++ticks;
    }
    PumpUntil([&] { return !form.Form().SearchUnderWay(); }, kDeadlineMs);
    PaintNow(form.Text4.Handle());
    const double copiedMs = NowMs() - start;
    const std::size_t results = form.Text4.Text().size();

    // A tick with an empty clipboard after the keyword was typed.
    form.Text4.SetText(u"");
    form.Text1.SetText(std::u16string(kCommonKeyword));
    start = NowMs();
    form.Form().Timer1_Timer();
    PumpUntil([&] { return !form.Form().SearchUnderWay(); }, kDeadlineMs);
    PaintNow(form.Text4.Handle());
    const double typedMs = NowMs() - start;
    form.Timer1Running = false;

    start = NowMs();
    const std::u16string found = SearchBankText(kCommonKeyword, form.Text5.Text());
    const double searchMs = NowMs() - start;
    std::printf("case=tick_after_copy lines=%d ticks=%d results_chars=%zu ms=%.0f (of which 100 ms fixed pause)\n",
                lines, ticks, results, copiedMs);
    std::printf("case=tick_empty_clipboard lines=%d results_chars=%zu ms=%.0f | reference: search_bank_ms=%.1f\n",
                lines, found.size(), typedMs, searchMs);
}

} // namespace

int RunWindowCases(const std::u16string& bankPath)
{
    Win32Desktop desktop;
    Win32Clipboard clipboard;
    Form1Window form(desktop, clipboard);
    ShowWindow(form.Handle(), SW_SHOW);
    PumpUntil([] { return false; }, 300);
    std::printf("-- code page %u\n", GetACP());
    if (!DropCase(form, bankPath)) {
        return 1;
    }
    TypedKeyCase(form);
    SearchCase(form);
    TickCase(form, 100000);
    return 0;
}
