// The search window with the real backend under Wine: a dropped bank of
// 10,000 and of 100,000 lines, from the drop to the bank painted in the box;
// one polling tick with the common keyword on the 100,000-line bank. Each
// against references of the same run: reading and converting the file alone,
// the search alone, and a bare EDIT given the same text.
#include <cstdio>
#include <string>

#include "bench/banks/bank_generator.h"
#include "bench/windows/bench_support.h"
#include "platform/win32/win32_clipboard.h"
#include "platform/win32/win32_desktop.h"
#include "search_window/read_bank_file.h"
#include "search_window/search/search_bank.h"
#include "search_window/win32/form1_window.h"

#include <shlobj.h>

namespace {

constexpr double kDeadlineMs = 120000;

// The bank as the system's ANSI code page has it, written to a file.
std::u16string WriteBankFile(const std::u16string& bank, int lines)
{
    const int length = WideCharToMultiByte(CP_ACP, 0, reinterpret_cast<const wchar_t*>(bank.data()),
                                           static_cast<int>(bank.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_ACP, 0, reinterpret_cast<const wchar_t*>(bank.data()), static_cast<int>(bank.size()),
                        bytes.data(), length, nullptr, nullptr);
    wchar_t folder[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH, folder);
    const std::wstring path = std::wstring(folder) + L"qlookup-bench-" + std::to_wstring(lines) + L".txt";
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    return std::u16string(path.begin(), path.end());
}

HDROP MakeDrop(const std::u16string& path)
{
    const std::size_t bytes = sizeof(DROPFILES) + (path.size() + 2) * sizeof(char16_t);
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
    auto* header = static_cast<DROPFILES*>(GlobalLock(block));
    header->pFiles = sizeof(DROPFILES);
    header->fWide = TRUE;
    std::copy(path.begin(), path.end(), reinterpret_cast<char16_t*>(header + 1));
    GlobalUnlock(block);
    return static_cast<HDROP>(block);
}

void PutOnClipboard(const std::u16string& text)
{
    OpenClipboard(nullptr);
    EmptyClipboard();
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(char16_t));
    auto* target = static_cast<char16_t*>(GlobalLock(block));
    std::copy(text.begin(), text.end(), target);
    target[text.size()] = u'\0';
    GlobalUnlock(block);
    SetClipboardData(CF_UNICODETEXT, block);
    CloseClipboard();
}

void DropCase(Form1Window& form, BareEdit& reference, int lines)
{
    const std::u16string bank = GenerateBank(lines);
    const std::u16string path = WriteBankFile(bank, lines);
    form.Text5.SetText(u"");
    const double start = NowMs();
    PostMessageW(form.Text5.Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop(path)), 0);
    const bool dropped = PumpUntil([&] { return form.Form().DroppedFilePath == path; }, kDeadlineMs);
    RedrawWindow(form.Text5.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const double dropMs = NowMs() - start;
    const std::size_t shown = form.Text5.Text().size();

    const double readStart = NowMs();
    const std::u16string read = ReadBankFile(path);
    const double readMs = NowMs() - readStart;
    const double bareMs = reference.SetAndPaintMs(read);
    std::printf("case=drop_to_shown lines=%d chars=%zu ms=%.0f ok=%d | reference: read_and_convert_ms=%.1f "
                "bare_edit_set_and_paint_ms=%.0f\n",
                lines, read.size(), dropMs, dropped && shown == read.size() ? 1 : 0, readMs, bareMs);
    DeleteFileW(reinterpret_cast<const wchar_t*>(path.c_str()));
}

void TickCase(Form1Window& form, BareEdit& reference, int lines)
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
    RedrawWindow(form.Text4.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const double copiedMs = NowMs() - start;
    const std::size_t results = form.Text4.Text().size();

    // A tick with an empty clipboard after the keyword was typed.
    form.Text4.SetText(u"");
    form.Text1.SetText(std::u16string(kCommonKeyword));
    start = NowMs();
    form.Form().Timer1_Timer();
    PumpUntil([&] { return !form.Form().SearchUnderWay(); }, kDeadlineMs);
    RedrawWindow(form.Text4.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const double typedMs = NowMs() - start;
    form.Timer1Running = false;

    start = NowMs();
    const std::u16string found = SearchBankText(kCommonKeyword, form.Text5.Text());
    const double searchMs = NowMs() - start;
    const double bareMs = reference.SetAndPaintMs(found);
    std::printf("case=tick_after_copy lines=%d ticks=%d results_chars=%zu ms=%.0f (of which 100 ms fixed pause)\n",
                lines, ticks, results, copiedMs);
    std::printf("case=tick_empty_clipboard lines=%d results_chars=%zu ms=%.0f | reference: search_ms=%.1f "
                "bare_edit_set_and_paint_ms=%.0f\n",
                lines, found.size(), typedMs, searchMs, bareMs);
}

} // namespace

int RunWindowCases()
{
    Win32Desktop desktop;
    Win32Clipboard clipboard;
    Form1Window form(desktop, clipboard);
    ShowWindow(form.Handle(), SW_SHOW);
    BareEdit reference(reinterpret_cast<HFONT>(SendMessageW(form.Text5.Handle(), WM_GETFONT, 0, 0)));
    std::printf("-- code page %u\n", GetACP());
    DropCase(form, reference, 10000);
    DropCase(form, reference, 100000);
    TickCase(form, reference, 100000);
    return 0;
}
