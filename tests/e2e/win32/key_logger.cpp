// A window that writes down every key message it receives, for the end-to-
// end test of the copy keystroke: one line per message to the file named on
// the command line, as "Shift↓", "C↓[Ctrl]" (with the modifiers the window
// sees down for C), "C↑"; and "menu" when a key opens its window menu.
// Test data only: the keys of the test, in the test's own window.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

FILE* logFile = nullptr;

std::string KeyName(WPARAM key)
{
    switch (key) {
    case VK_SHIFT: return "Shift";
    case VK_CONTROL: return "Ctrl";
    case VK_MENU: return "Alt";
    case VK_LWIN: return "LWin";
    case VK_RWIN: return "RWin";
    default:
        if (key >= 'A' && key <= 'Z') {
            return std::string(1, static_cast<char>(key));
        }
        return "vk" + std::to_string(key);
    }
}

std::string ModifiersDown()
{
    std::string down;
    const std::pair<int, const char*> modifiers[] = {
        {VK_SHIFT, "Shift"}, {VK_CONTROL, "Ctrl"}, {VK_MENU, "Alt"}, {VK_LWIN, "LWin"}, {VK_RWIN, "RWin"}};
    for (const auto& [key, name] : modifiers) {
        if (GetKeyState(key) < 0) {
            down += (down.empty() ? "" : "+") + std::string(name);
        }
    }
    return down;
}

void Write(const std::string& line)
{
    std::fprintf(logFile, "%s\n", line.c_str());
    std::fflush(logFile);
}

LRESULT CALLBACK Procedure(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        Write(KeyName(wParam) + "\xE2\x86\x93" + (wParam == 'C' ? "[" + ModifiersDown() + "]" : ""));
        break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        Write(KeyName(wParam) + "\xE2\x86\x91");
        break;
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_KEYMENU) {
            Write("menu");
            return 0;
        }
        break;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window, msg, wParam, lParam);
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 2 || (logFile = _wfopen(argv[1], L"w")) == nullptr) {
        return 2;
    }
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"KeyLogger";
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    RegisterClassW(&windowClass);
    const HWND window = CreateWindowW(L"KeyLogger", L"key logger", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 300, 500, 400,
                                      200, nullptr, nullptr, windowClass.hInstance, nullptr);
    SetForegroundWindow(window);
    SetFocus(window);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    std::fclose(logFile);
    return 0;
}
