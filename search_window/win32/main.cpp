// QLookup on Windows: looks questions up in a question bank of the user's
// own while the user works in another application. Takes no arguments.
#include "platform/win32/running_copy.h"
#include "platform/win32/win32_clipboard.h"
#include "platform/win32/win32_desktop.h"
#include "search_window/win32/control_ids.h"
#include "search_window/win32/form1_window.h"

namespace {

// How long a later start waits for the running copy to answer, or for one
// that is still starting to make its window.
constexpr DWORD kHandOverPatienceMs = 10000;

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    // One copy per session: a later start shows the running copy's window
    // and ends.
    const SessionStart start = ClaimOrHandOver(kForm1WindowClass, CopyCommand::Show, kHandOverPatienceMs);
    if (!start.running) {
        return start.handedOver ? 0 : 1;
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
