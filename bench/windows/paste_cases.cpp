// The bank file's text pasted into the bank box under Wine: another process
// (this program started as `clipboard-owner`) puts it on the clipboard as
// CF_UNICODETEXT, as an editor would, and the box is sent WM_PASTE, as
// Ctrl+V does, until the box holds the text and has painted it. References
// of the same run: the program's own read and decode of the file
// (ReadBankFile), and a bare read of the clipboard's text on this thread.
#include <cstdio>
#include <string>
#include <vector>

#include "bench/windows/bank_box_runs.h"
#include "bench/windows/bank_file.h"
#include "bench/windows/bench_support.h"
#include "platform/win32/win32_clipboard.h"
#include "platform/win32/win32_desktop.h"
#include "search_window/read_bank_file.h"
#include "search_window/win32/form1_window.h"
#include "tests/support/win32/clipboard_owners.h"

namespace {

constexpr double kDeadlineMs = 600000;
constexpr DWORD kOwnerDeadlineMs = 600000;
constexpr int kPastes = 3;
constexpr double kMb = 1 << 20;
constexpr wchar_t kOwnerReady[] = L"QLookupBenchClipboardOwnerReady";
constexpr wchar_t kOwnerMayGo[] = L"QLookupBenchClipboardOwnerMayGo";

// The clipboard's text read whole on this thread, as a reader that holds
// nothing else up would.
std::u16string ReadClipboardText()
{
    std::u16string text;
    if (!OpenClipboard(nullptr)) {
        return text;
    }
    if (const HANDLE block = GetClipboardData(CF_UNICODETEXT)) {
        const auto* units = static_cast<const char16_t*>(GlobalLock(block));
        std::size_t size = GlobalSize(block) / sizeof(char16_t);
        while (size > 0 && units[size - 1] == u'\0') {
            --size;
        }
        text.assign(units, size);
        GlobalUnlock(block);
    }
    CloseClipboard();
    return text;
}

// Starts this program as the clipboard's owner of the file's text and waits
// until the text is on the clipboard.
HANDLE StartClipboardOwner(const std::u16string& bankPath, HANDLE ready)
{
    wchar_t program[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    std::wstring command = L"\"" + std::wstring(program) + L"\" clipboard-owner \"" +
                           std::wstring(bankPath.begin(), bankPath.end()) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(program, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        return nullptr;
    }
    CloseHandle(process.hThread);
    const HANDLE waits[] = {ready, process.hProcess};
    if (WaitForMultipleObjects(2, waits, FALSE, kOwnerDeadlineMs) != WAIT_OBJECT_0) {
        TerminateProcess(process.hProcess, 1);
        CloseHandle(process.hProcess);
        return nullptr;
    }
    return process.hProcess;
}

} // namespace

int RunPasteCases(const std::u16string& bankPath)
{
    const HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, kOwnerReady);
    const HANDLE mayGo = CreateEventW(nullptr, TRUE, FALSE, kOwnerMayGo);
    const HANDLE owner = StartClipboardOwner(bankPath, ready);
    if (owner == nullptr) {
        std::printf("case=paste_to_painted ok=0 (the clipboard owner did not start)\n");
        return 1;
    }

    Win32Desktop desktop;
    Win32Clipboard clipboard;
    Form1Window form(desktop, clipboard);
    ShowWindow(form.Handle(), SW_SHOW);
    PumpUntil([] { return false; }, 300);
    SetFocus(form.Text5.Handle());
    PumpUntil([] { return false; }, 100);

    BankBoxRuns pastes = TimeIntoEmptiedBankBox(
        form, kPastes, [&] { SendMessageW(form.Text5.Handle(), WM_PASTE, 0, 0); },
        [&] { return !form.Text5.Text().empty(); }, kDeadlineMs);
    UntilPainted& runs = pastes.times;
    const std::u16string pasted(form.Text5.Text());
    form.Text5.SetText(u"");

    std::vector<double> clipboardReads;
    for (int run = 0; run < 3; ++run) {
        const double start = NowMs();
        const std::size_t size = ReadClipboardText().size();
        clipboardReads.push_back(NowMs() - start);
        runs.cameIn = runs.cameIn && size == pasted.size();
    }
    SetEvent(mayGo);
    WaitForSingleObject(owner, kOwnerDeadlineMs);
    CloseHandle(owner);

    const ReadReference read = ReadFileReference(bankPath);
    const double bankMb = static_cast<double>(read.text.size() * sizeof(char16_t)) / kMb;
    std::printf("case=paste_to_painted chars=%zu ms=%.0f first_ms=%.0f text_in_ms=%.0f paint_ms=%.1f ok=%d | "
                "reference: read_bank_file_ms=%.0f ratio=%.2f goal_ratio=3 bare_clipboard_read_ms=%.0f\n",
                pasted.size(), Median(runs.totalMs), runs.totalMs.front(), Median(runs.textInMs),
                Median(runs.paintMs), runs.cameIn && pasted == read.text ? 1 : 0, read.ms,
                Median(runs.totalMs) / read.ms, Median(clipboardReads));
    PrintPeakMemory("paste", pastes, bankMb);
    CloseHandle(ready);
    CloseHandle(mayGo);
    return 0;
}

// The other program: puts the file's text on the clipboard, says so, and
// stays until it may go, so that the text is still its own while it is
// pasted.
int RunClipboardOwner(const std::u16string& bankPath)
{
    const HANDLE ready = OpenEventW(EVENT_MODIFY_STATE, FALSE, kOwnerReady);
    const HANDLE mayGo = OpenEventW(SYNCHRONIZE, FALSE, kOwnerMayGo);
    if (ready == nullptr || mayGo == nullptr) {
        return 1;
    }
    const HWND window = CreateWindowExW(0, L"STATIC", L"clipboard owner", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                        GetModuleHandleW(nullptr), nullptr);
    {
        const std::u16string text = ReadBankFile(bankPath);
        if (text.empty() || !OpenClipboard(window)) {
            return 1;
        }
        EmptyClipboard();
        SetClipboardData(CF_UNICODETEXT, UnicodeTextBlock(text));
        CloseClipboard();
    }
    SetEvent(ready);
    while (MsgWaitForMultipleObjects(1, &mayGo, FALSE, kOwnerDeadlineMs, QS_ALLINPUT) == WAIT_OBJECT_0 + 1) {
        MSG msg{};
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageW(&msg);
        }
    }
    DestroyWindow(window);
    return 0;
}
