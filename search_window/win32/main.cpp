// QLookup on Windows: looks questions up in a question bank of the user's
// own while the user works in another application. Takes the options of
// platform/running_copy.h (--show, --hide, --toggle).
#include <windows.h>
#include <shellapi.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win32/running_copy.h"
#include "platform/win32/win32_clipboard.h"
#include "platform/win32/win32_desktop.h"
#include "search_window/win32/control_ids.h"
#include "search_window/win32/form1_window.h"

namespace {

// How long a later start waits for the running copy to answer, or for one
// that is still starting to make its window.
constexpr DWORD kHandOverPatienceMs = 10000;

// The command of the program's options; null when they are none of ours. An
// option with a character outside ASCII is none of ours either.
std::optional<CopyCommand> CommandOfCommandLine()
{
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments == nullptr) {
        return std::nullopt;
    }
    std::vector<std::string> narrow;
    for (int index = 1; index < count; ++index) {
        std::string option;
        for (const wchar_t* c = arguments[index]; *c != L'\0'; ++c) {
            option += *c < 0x80 ? static_cast<char>(*c) : '?';
        }
        narrow.push_back(option);
    }
    LocalFree(arguments);
    const std::vector<std::string_view> options(narrow.begin(), narrow.end());
    return CopyCommandOfOptions(options);
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    // The program has no console to write its usage to: the exit code says it.
    const std::optional<CopyCommand> command = CommandOfCommandLine();
    if (!command) {
        return kUsageExitCode;
    }
    // One copy per session: a later start hands the running copy its command
    // (a plain start shows its window) and ends.
    const SessionStart start = ClaimOrHandOver(kForm1WindowClass, *command, kHandOverPatienceMs);
    if (!start.running) {
        return start.handedOver ? 0 : 1;
    }
    if (!StartsTheProgram(*command)) {
        return 0; // no window to hide
    }
    Win32Desktop desktop;
    Win32Clipboard clipboard;
    Form1Window window(desktop, clipboard);
    if (!window.Exists()) {
        return 1;
    }
    // Shown after the load steps, without taking the focus from the program
    // the user is in.
    ShowWindow(window.Handle(), SW_SHOWNA);

    MSG msg{};
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (window.HandleFocusKey(msg)) {
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}
